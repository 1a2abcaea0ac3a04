// The title at the top of a setup screen: 20 px, centred, wrapped.
import QtQuick
import Fenwa

Text {
    objectName: "setupTitle"
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    font.family: Theme.fontFamily
    font.pixelSize: 20
    font.weight: Font.DemiBold
    color: Theme.palette.onBackground
}
