// What a camera answer that is no picture shows: the camera glyph, dimmed.
import QtQuick
import Fenwa

Item {
    objectName: "videoCardBrokenPicture"

    Text {
        anchors.centerIn: parent
        text: "\ue860"
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 32
        color: Theme.palette.colour(21)
        opacity: 0.5
    }
}
