// The sheet of a thermostat: the set point on the circular slider, and over
// its lower part the power bar, the presets and, for a unit of several fan
// speeds that reports one, the speed bar, then the climate mode bar.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "climateControlSheet"

    bodySpacing: 22

    ClimateControlSheetState {
        id: sheetState
        card: frame.card
    }

    // The slider and the bars, on top of each other.
    Item {
        x: 24
        width: parent.width - 48
        implicitHeight: Math.max(slider.y + slider.height, bars.y + bars.implicitHeight)
        height: implicitHeight

        ClimateControlSlider {
            id: slider
            y: 10
            anchors.horizontalCenter: parent.horizontalCenter
            sheetState: sheetState
            onReleased: value => sheetState.setPointReleased(value)
        }

        Column {
            id: bars
            y: 250
            width: parent.width

            PowerBar {
                anchors.horizontalCenter: parent.horizontalCenter
                on: sheetState.on
                minusName: "Lower"
                powerName: "Power"
                plusName: "Raise"
                onMinus: sheetState.decrease()
                onPower: sheetState.togglePower()
                onPlus: sheetState.increase()
            }

            Item {
                width: 1
                height: 20
            }

            PresetBar {
                anchors.horizontalCenter: parent.horizontalCenter
                model: sheetState.presetBar
                onTapped: preset => sheetState.presetTapped(preset)
            }

            Column {
                width: parent.width
                visible: sheetState.speedSectionShown

                Item {
                    width: 1
                    height: 24
                }

                SectionTitle {
                    text: qsTrId("aircoSpeed")
                }

                Item {
                    width: 1
                    height: 8
                }

                SpeedModeBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    model: sheetState.speedBar
                    onTapped: mode => sheetState.speedTapped(mode)
                }
            }

            Item {
                width: 1
                height: 24
            }

            SectionTitle {
                text: qsTrId("aircoMode")
            }

            Item {
                width: 1
                height: 8
            }

            SensorModeBar {
                anchors.horizontalCenter: parent.horizontalCenter
                modeGlyph: sheetState.modeGlyph
                modeColour: sheetState.modeBarColour
                onPrevious: sheetState.previousMode()
                onNext: sheetState.nextMode()
            }
        }
    }

    component SectionTitle: Text {
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Theme.text.semiBold.weight
        color: Theme.palette.colour(19)
    }
}
