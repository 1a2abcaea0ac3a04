// The sheet of a dimmer: a percentage slider that sends the level where it
// is let go, and moves with the reports only when the reported level changes.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "dimmerSheet"

    FunctionSheetState {
        id: sheetState
        card: frame.card
    }

    FunctionSlider {
        objectName: "dimmerSlider"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 48, 480)
        value: sheetState.dimmerLevel
        onReleased: value => sheetState.dimmerReleased(value)
    }
}
