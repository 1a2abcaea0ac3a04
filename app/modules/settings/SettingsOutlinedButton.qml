// The outlined button of the locations screens: the text in the primary
// colour inside a rounded outline, a tint under the pointer and while pressed.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    Accessible.name: text

    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 48
    leftPadding: 24
    rightPadding: 24

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        objectName: "settingsOutlinedButtonText"
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.palette.primary
    }

    background: Rectangle {
        objectName: "settingsOutlinedButtonBackground"
        radius: height / 2
        antialiasing: true
        border.width: 1
        border.color: Theme.palette.outline
        color: Qt.rgba(Theme.palette.primary.r, Theme.palette.primary.g, Theme.palette.primary.b, button.down ? 0.12 : button.hovered ? 0.06 : 0)
    }
}
