// An icon button of the cameras' full screen: a 30 x 30 tappable area with
// touch feedback, the icon centred at size 25 in palette colour 21.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    objectName: "videoCarrouselButton"

    // The glyph in the icon font.
    required property string icon
    signal tap

    width: 30
    height: 30
    padding: 0
    onClicked: button.tap()

    contentItem: Text {
        text: button.icon
        textFormat: Text.PlainText
        font.family: Theme.iconFontFamily
        font.pixelSize: 25
        color: Theme.colour(21)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: width / 2
        color: Theme.colour(21)
        opacity: button.down ? 0.2 : 0
    }
}
