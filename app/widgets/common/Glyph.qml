// One glyph of the icon font KorvaneIcons, `size` pixels high.
import QtQuick
import Fenwa

Text {
    property real size: 20

    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    font.family: Theme.iconFontFamily
    font.pixelSize: size
}
