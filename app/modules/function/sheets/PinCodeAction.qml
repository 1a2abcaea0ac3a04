// A round key of the PIN pad: a raised disc of `discColour` around a glyph
// or a text, centred in its square cell.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: key

    property real cellSize: 76
    property real discSize: 64
    property color discColour: Theme.palette.surfaceVariant
    property color contentColour: Theme.palette.primary
    // A glyph of the icon font; the text when empty.
    property string glyph
    property int textSize: 18
    property string accessibleName: text

    width: cellSize
    height: cellSize
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Item {
        // Elevation 1: a soft shadow just under the disc.
        Rectangle {
            x: (parent.width - width) / 2
            y: (parent.height - height) / 2 + 1
            width: key.discSize
            height: key.discSize
            radius: width / 2
            antialiasing: true
            color: Qt.rgba(0, 0, 0, 0.18)
        }

        Rectangle {
            objectName: "pinKeyDisc"
            anchors.centerIn: parent
            width: key.discSize
            height: key.discSize
            radius: width / 2
            antialiasing: true
            color: key.down ? Qt.tint(key.discColour, Qt.rgba(key.contentColour.r, key.contentColour.g, key.contentColour.b, 0.16)) : key.hovered ? Qt.tint(key.discColour, Qt.rgba(key.contentColour.r, key.contentColour.g, key.contentColour.b, 0.06)) : key.discColour
        }
    }

    contentItem: Item {
        IconGlyph {
            anchors.centerIn: parent
            visible: key.glyph.length > 0
            text: key.glyph
            color: key.contentColour
        }

        Text {
            anchors.centerIn: parent
            visible: key.glyph.length === 0
            text: key.text
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: key.textSize
            font.weight: Font.Medium
            color: key.contentColour
        }
    }
}
