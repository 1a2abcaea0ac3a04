// Minus, power and plus in one centred row.
import QtQuick
import Fenwa

Item {
    id: bar

    // Lights the power button.
    property bool on: false

    signal minus
    signal plus
    signal power

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 12

        ActionButton {
            objectName: "minusButton"
            glyph: String.fromCodePoint(59460)
            onClicked: bar.minus()
        }

        ActionButton {
            objectName: "powerButton"
            glyph: String.fromCodePoint(59454)
            active: bar.on
            onClicked: bar.power()
        }

        ActionButton {
            objectName: "plusButton"
            glyph: String.fromCodePoint(59457)
            onClicked: bar.plus()
        }
    }
}
