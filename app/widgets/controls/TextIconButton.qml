// A 44 px pill holding a glyph and a text, filled while active.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    Accessible.name: text

    // A glyph of the icon font.
    property string glyph
    property bool active: false

    readonly property color backgroundColour: active ? Theme.palette.primary : Theme.palette.surfaceVariant
    readonly property color foregroundColour: active ? Theme.palette.onPrimary : Theme.palette.primary

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Theme.length.roundButtonSize
    horizontalPadding: 24

    contentItem: Content {
        glyph: button.glyph
        text: button.text
        color: button.foregroundColour
    }

    background: Rectangle {
        objectName: "textIconButtonBackground"
        radius: Math.min(50, height / 2)
        color: button.down ? Qt.tint(button.backgroundColour,
                                     Qt.rgba(button.foregroundColour.r, button.foregroundColour.g,
                                             button.foregroundColour.b, 0.12))
                           : button.backgroundColour
    }

    // The glyph, 8 px, the text: one centred row.
    component Content: Item {
        id: content

        property string glyph
        property string text
        property color color

        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Theme.length.gap

            IconGlyph {
                objectName: "textIconButtonIcon"
                anchors.verticalCenter: parent.verticalCenter
                text: content.glyph
                color: content.color
            }

            Text {
                objectName: "textIconButtonText"
                anchors.verticalCenter: parent.verticalCenter
                text: content.text
                textFormat: Text.PlainText
                font.family: Theme.text.regular.font.family
                font.weight: Theme.text.regular.font.weight
                font.pixelSize: 16
                color: content.color
            }
        }
    }
}
