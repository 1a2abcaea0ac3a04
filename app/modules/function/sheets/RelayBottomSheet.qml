// The sheet of a relay or mood: an OFF/ON switch that shows the reported
// value and sends on or off, whatever it shows.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "relaySheet"

    FunctionSheetState {
        id: sheetState
        card: frame.card
    }

    ToggleButton {
        objectName: "relaySwitch"
        anchors.horizontalCenter: parent.horizontalCenter
        // Read again on every new state (the notification comes with each),
        // so a tap the unit has not reported yet springs back.
        value: sheetState.relayOn
        onChanged: on => sheetState.switchRelay(on)
    }
}
