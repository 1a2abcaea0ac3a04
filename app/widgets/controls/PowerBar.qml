// Minus, power and plus in one centred row.
import QtQuick
import Fenwa

Item {
    id: bar

    // Lights the power button.
    property bool on: false
    // What the three buttons do, for assistive technology.
    property string minusName
    property string powerName
    property string plusName

    signal minus
    signal plus
    signal power

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.length.wideGap

        ActionButton {
            objectName: "minusButton"
            glyph: String.fromCodePoint(59460)
            accessibleName: bar.minusName
            onClicked: bar.minus()
        }

        ActionButton {
            objectName: "powerButton"
            glyph: String.fromCodePoint(59454)
            accessibleName: bar.powerName
            active: bar.on
            onClicked: bar.power()
        }

        ActionButton {
            objectName: "plusButton"
            glyph: String.fromCodePoint(59457)
            accessibleName: bar.plusName
            onClicked: bar.plus()
        }
    }
}
