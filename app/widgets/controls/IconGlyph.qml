// A glyph of the icon font KorvaneIcons in a square box of `size`, centred.
import QtQuick
import Fenwa

Item {
    id: glyph

    // The glyph's text: one code point.
    property alias text: label.text
    property alias color: label.color
    // The size of the box and of the glyph, in pixels.
    property real size: Theme.length.iconSize
    readonly property alias font: label.font

    implicitWidth: size
    implicitHeight: size

    Text {
        id: label
        anchors.fill: parent
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.iconFontFamily
        font.pixelSize: glyph.size
    }
}
