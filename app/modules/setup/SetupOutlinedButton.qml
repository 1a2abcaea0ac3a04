// The setup screens' outlined button: the application's button style (its
// background, text, padding and corners), a tint under the pointer and while
// pressed.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    Accessible.name: text

    leftPadding: Theme.button.horizontalPadding
    rightPadding: Theme.button.horizontalPadding
    topPadding: Theme.button.verticalPadding
    bottomPadding: Theme.button.verticalPadding

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Text {
        objectName: "setupOutlinedButtonText"
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font: Theme.button.textStyle.font
        color: Theme.palette.onPrimary
    }

    background: Rectangle {
        objectName: "setupOutlinedButtonBackground"
        radius: Theme.button.radius
        antialiasing: true
        color: Qt.tint(Theme.button.background, Qt.rgba(Theme.button.foreground.r, Theme.button.foreground.g, Theme.button.foreground.b, button.down ? 0.12 : button.hovered ? 0.06 : 0))
    }
}
