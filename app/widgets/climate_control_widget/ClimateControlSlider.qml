// A thermostat's set point on a 300 px arc from 5 to 30 °C, with the
// reported set point, the measured temperature (or the sensor's error) and,
// while on, the fan speed and the climate mode in its middle. The handle
// reports only where it is let go.
import QtQuick
import Fenwa

CircularSlider {
    id: slider
    objectName: "climateControlSlider"

    required property ClimateControlSheetState sheetState

    width: 300
    height: 300
    from: sheetState.minimum
    to: sheetState.maximum
    startAngle: 150
    sweepAngle: 240
    trackWidth: 18
    handleSize: 12
    value: sheetState.sliderValue

    Accessible.role: Accessible.Slider
    Accessible.name: qsTrId("vexoFunctionCategoryThermostat")

    CircularTrack {
        anchors.fill: parent
        radius: slider.radius
        lineWidth: slider.trackWidth
        startAngle: slider.startAngle
        sweepAngle: slider.sweepAngle
        color: Theme.palette.colour(22)
    }

    CircularTrack {
        objectName: "climateControlProgress"
        anchors.fill: parent
        radius: slider.radius
        lineWidth: slider.trackWidth
        startAngle: slider.startAngle
        sweepAngle: slider.progressSweep
        color: Theme.palette.colour(1)
    }

    Rectangle {
        objectName: "climateControlHandle"
        width: slider.handleSize
        height: slider.handleSize
        radius: width / 2
        antialiasing: true
        x: slider.handlePosition.x - width / 2
        y: slider.handlePosition.y - height / 2
        color: Theme.palette.colour(29)
    }

    Column {
        anchors.centerIn: parent

        Text {
            objectName: "climateControlSetPoint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: slider.sheetState.setPointText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 60
            font.weight: Theme.text.regular.weight
            color: Theme.palette.colour(19)
        }

        Text {
            objectName: "climateControlMeasured"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: slider.sheetState.measuredText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 22
            font.weight: Theme.text.regular.weight
            color: Theme.palette.colour(slider.sheetState.measuredIsError ? 32 : 23)
        }

        Item {
            width: 1
            height: 4
        }

        // The status row while on, else an empty row as high.
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: statusRow.implicitWidth
            height: 24

            Row {
                id: statusRow
                objectName: "climateControlStatusRow"
                anchors.centerIn: parent
                visible: slider.sheetState.on
                spacing: 8

                Text {
                    objectName: "climateControlFanText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: slider.sheetState.fanSpeedShown && text.length > 0
                    text: slider.sheetState.fanSpeedText
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    font.weight: Theme.text.semiBold.weight
                    color: Theme.palette.colour(21)
                }

                IconGlyph {
                    objectName: "climateControlFanGlyph"
                    visible: slider.sheetState.fanSpeedShown && slider.sheetState.fanSpeedGlyph !== 0
                    size: 24
                    text: visible ? String.fromCodePoint(slider.sheetState.fanSpeedGlyph) : ""
                    color: Theme.palette.colour(slider.sheetState.fanSpeedColour)
                }

                IconGlyph {
                    objectName: "climateControlModeGlyph"
                    visible: slider.sheetState.modeGlyph !== 0
                    size: 24
                    text: visible ? String.fromCodePoint(slider.sheetState.modeGlyph) : ""
                    color: Theme.palette.colour(slider.sheetState.modeColour)
                }
            }
        }

        Item {
            width: 1
            height: 24
        }
    }
}
