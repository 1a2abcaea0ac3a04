// The sheet of a ventilation unit: the fan speeds its speed mode offers,
// the reported one lit; a tap sets that speed's level.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "ventilationSheet"

    VentilationSheetState {
        id: sheetState
        card: frame.card
    }

    FanSpeedBar {
        x: 32
        width: parent.width - 64
        model: sheetState.fanSpeedBar
        onTapped: level => sheetState.speedTapped(level)
    }
}
