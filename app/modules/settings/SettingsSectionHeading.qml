// A heading above a group of settings rows.
import QtQuick
import Fenwa

Text {
    objectName: "settingsSectionHeading"
    leftPadding: Theme.length.rowMargin
    rightPadding: Theme.length.rowMargin
    topPadding: 20
    bottomPadding: 8
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.family: Theme.fontFamily
    font.pixelSize: 14
    font.weight: Font.Bold
    color: Theme.palette.primary
}
