// Glyph button used on the full-screen camera view: a 30 x 30 hit area that
// shows a press ripple, with a 25 px icon in the middle (palette colour 21).
import QtQuick
import Fenwa

Item {
    id: button
    objectName: "videoCarrouselButton"

    // The glyph in the icon font.
    required property string icon
    // What the button does, for assistive technology (it shows only a glyph).
    property string accessibleName
    signal tap

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: button.tap()

    width: 30
    height: 30

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.palette.colour(21)
        opacity: area.pressed ? 0.2 : 0
    }
    Text {
        objectName: "videoCarrouselIcon"
        anchors.centerIn: parent
        text: button.icon
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 25
        color: Theme.palette.colour(21)
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.tap()
    }
}
