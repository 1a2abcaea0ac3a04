// The three parts of a motor's bar: move down, the position (or START and
// STOP) in the middle, move up. Each part is disabled as the sheet's state
// says; a disabled part does nothing.
import QtQuick
import Fenwa

ActionBar {
    id: bar
    objectName: "motorBar"

    required property FunctionSheetState sheetState

    signal down
    signal up
    signal centre(Item view)

    implicitHeight: 48

    ActionBarItem {
        objectName: "motorBarDown"
        itemState: enabled ? ActionBarItem.Inactive : ActionBarItem.Disabled
        enabled: bar.sheetState.downEnabled
        glyph: bar.sheetState.downGlyph !== 0 ? String.fromCodePoint(bar.sheetState.downGlyph) : ""
        accessibleName: "Down"
        verticalPadding: 10
        horizontalPadding: 18
        implicitHeight: 48
        onClicked: bar.down()
    }

    ActionBarItem {
        id: centrePart
        objectName: "motorBarCentre"
        itemState: enabled ? ActionBarItem.Inactive : ActionBarItem.Disabled
        enabled: bar.sheetState.centreEnabled
        text: bar.sheetState.centreText
        verticalPadding: 10
        horizontalPadding: text.length > 0 ? 18 : 36
        implicitHeight: 48
        onClicked: bar.centre(centrePart)
    }

    ActionBarItem {
        objectName: "motorBarUp"
        itemState: enabled ? ActionBarItem.Inactive : ActionBarItem.Disabled
        enabled: bar.sheetState.upEnabled
        glyph: bar.sheetState.upGlyph !== 0 ? String.fromCodePoint(bar.sheetState.upGlyph) : ""
        accessibleName: "Up"
        verticalPadding: 10
        horizontalPadding: 18
        implicitHeight: 48
        onClicked: bar.up()
    }
}
