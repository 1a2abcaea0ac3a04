// A titled group of function cards inside a room or category tab: the title,
// 12 px, then the cards (fixed order, without rooms). As tall as its content.
import QtQuick
import Fenwa

Column {
    id: section
    objectName: "functionSection"

    property string title
    // Any model with a functionId role.
    property var model: null

    spacing: 12

    Text {
        objectName: "functionSectionTitle"
        leftPadding: 8
        width: section.width
        text: section.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.palette.colour(21)
    }

    FunctionList {
        objectName: "functionSectionList"
        width: section.width
        model: section.model
    }
}
