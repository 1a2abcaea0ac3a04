// A titled group of function cards inside a room or category tab.
import QtQuick
import Fenwa

Column {
    id: section
    objectName: "mainFunctionSection"

    property string title
    required property var model

    spacing: 12

    Text {
        objectName: "mainFunctionSectionTitle"
        leftPadding: 8
        width: section.width
        text: section.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.colour(21)
    }

    MainFunctionGrid {
        width: section.width
        model: section.model
    }
}
