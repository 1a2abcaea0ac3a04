// An audio zone's power button and its volume buttons (minus, mute, plus),
// the free space spread round the two groups. Every button answers whether
// the zone is on or not; off only greys the volume buttons.
import QtQuick
import Fenwa

Item {
    id: bar
    objectName: "audioVolumeBar"

    property bool on: false

    signal minus
    signal plus
    signal power
    signal mute

    // The space round each group, as much on either side of it.
    readonly property real around: Math.max(0, (width - powerButton.width - volume.width) / 4)

    implicitWidth: powerButton.width + volume.width + 3 * 12
    implicitHeight: Math.max(powerButton.height, volume.height)

    RoundButton {
        id: powerButton
        objectName: "audioPowerButton"
        x: bar.around
        anchors.verticalCenter: parent.verticalCenter
        glyph: String.fromCodePoint(59454)
        accessibleName: "Power"
        active: bar.on
        onClicked: bar.power()
    }

    Row {
        id: volume
        x: 3 * bar.around + powerButton.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        RoundButton {
            objectName: "audioMinusButton"
            glyph: String.fromCodePoint(59460)
            accessibleName: "Volume down"
            usable: bar.on
            onClicked: bar.minus()
        }

        RoundButton {
            objectName: "audioMuteButton"
            glyph: String.fromCodePoint(59417)
            accessibleName: "Mute"
            usable: bar.on
            onClicked: bar.mute()
        }

        RoundButton {
            objectName: "audioPlusButton"
            glyph: String.fromCodePoint(59457)
            accessibleName: "Volume up"
            usable: bar.on
            onClicked: bar.plus()
        }
    }
}
