// A setup screen's explanation under its picture: regular text, centred,
// wrapped.
import QtQuick
import Fenwa

Text {
    objectName: "setupText"
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    lineHeight: 1.2
    font: Theme.text.regularLarge.font
    color: Theme.palette.onBackground
}
