// A text button without a frame, as in dialogs: the text in the given style
// and colour, a faint tint of that colour under the pointer and when pressed.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    Accessible.name: text

    property font textFont: Theme.text.semiBoldLarge.font
    property color textColor: Theme.text.semiBoldLarge.color

    padding: 8
    leftPadding: 12
    rightPadding: 12

    contentItem: Text {
        objectName: "flatTextButtonLabel"
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: button.textFont
        color: button.textColor
    }

    background: Rectangle {
        radius: 20
        color: button.textColor
        opacity: button.down ? 0.12 : button.hovered ? 0.06 : 0
    }
}
