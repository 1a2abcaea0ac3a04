// A text that opens a page in the browser: the link style, the pointing
// hand and a faint underlay under the pointer.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: link
    Accessible.name: text

    padding: 4
    leftPadding: 6
    rightPadding: 6

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: 6
        antialiasing: true
        color: Theme.text.link.color
        opacity: link.down ? 0.12 : link.hovered ? 0.06 : 0
    }

    contentItem: Text {
        text: link.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: Theme.text.link.font
        color: Theme.text.link.color
    }
}
