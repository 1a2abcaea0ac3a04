// A segmented bar of a sheet: one ActionBarItem per row of its model (a
// SheetBarModel its sheet's state fills), each showing its glyph, else its
// label, in the state and colour the row says. A tap on an item gives the
// row's value.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Fenwa

ActionBar {
    id: bar

    required property SheetBarModel model
    // What each item does, for assistive technology, by its value; the
    // label when not given.
    property var accessibleNames: ({})

    signal tapped(int value)

    Repeater {
        model: bar.model

        ActionBarItem {
            required property int value
            required property int glyphCode
            required property string label
            required property int barState
            required property int colour

            objectName: "sheetBarItem" + value
            // A text item as tall as its glyph neighbours.
            Layout.fillHeight: true
            itemState: barState
            glyph: glyphCode !== 0 ? String.fromCodePoint(glyphCode) : ""
            text: label
            foregroundColor: colour !== 0 ? Theme.palette.colour(colour) : undefined
            accessibleName: bar.accessibleNames[value] !== undefined ? bar.accessibleNames[value] : label
            verticalPadding: 10
            horizontalPadding: 18
            onClicked: bar.tapped(value)
        }
    }
}
