// The sheet of a motor: the wind warning while wind protection holds the
// motor, the motor bar, and the switch of the automatic protection. Without
// a motor report it shows only its header.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "motorSheet"

    FunctionSheetState {
        id: sheetState
        card: frame.card
    }

    Column {
        x: 24
        width: parent.width - 48
        visible: sheetState.hasMotor
        spacing: 0

        IconGlyph {
            objectName: "motorWindWarning"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sheetState.windProtection
            size: 30
            text: "\ue826"
            color: Theme.palette.primary
        }

        Item {
            visible: sheetState.windProtection
            width: 1
            height: 20
        }

        MotorBar {
            anchors.horizontalCenter: parent.horizontalCenter
            sheetState: sheetState
            onDown: sheetState.motorDown()
            onUp: sheetState.motorUp()
            onCentre: view => sheetState.motorCentre(view)
        }

        Item {
            width: 1
            height: 20
        }

        TextIconButton {
            objectName: "motorAutoProtection"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: sheetState.autoProtectionShown
            glyph: "\ue837"
            text: sheetState.autoProtectionText
            active: sheetState.autoProtectionOn
            onClicked: sheetState.toggleAutoProtection()
        }
    }
}
