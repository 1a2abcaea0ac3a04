// A percentage slider with its value written above it. Dragging moves only
// the shown value; the exact value at the end of the drag is reported and
// the owner rounds it.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Fenwa

Column {
    id: control

    // The owner's value, 0 to 100, shown again every time the owner sets it,
    // also to the same value and during a drag (a var property announces
    // every assignment, so each redraw of the owner counts).
    property var value: 0
    // A glyph of the icon font before the slider; none when empty.
    property string glyph
    property color glyphColor: Theme.palette.onSurface
    // Turns the percentage text, so that it reads upright on a slider that
    // is itself turned.
    property real labelRotation: 0
    // The value on screen.
    readonly property alias localValue: slider.value

    signal released(real value)

    onValueChanged: slider.value = Number(value)
    Component.onCompleted: slider.value = Number(value)

    spacing: 4

    // As much room as the text takes when turned.
    Item {
        readonly property bool across: Math.abs(control.labelRotation % 180) === 90
        anchors.horizontalCenter: parent.horizontalCenter
        width: across ? label.implicitHeight : label.implicitWidth
        height: across ? label.implicitWidth : label.implicitHeight

        Text {
            id: label
            objectName: "functionSliderText"
            anchors.centerIn: parent
            rotation: control.labelRotation
            // Halves away from zero.
            text: Math.sign(control.localValue) * Math.round(Math.abs(control.localValue)) + "%"
            textFormat: Text.PlainText
            font: Theme.text.bold.font
            color: Theme.text.bold.color
        }
    }

    RowLayout {
        width: control.width

        IconGlyph {
            objectName: "functionSliderIcon"
            visible: control.glyph.length > 0
            size: Theme.length.rowIconSize
            text: control.glyph
            color: control.glyphColor
        }

        Slider {
            id: slider
            objectName: "functionSliderSlider"
            Layout.fillWidth: true
            from: 0
            to: 100
            stepSize: 0
            snapMode: Slider.NoSnap
            live: true
            // Only a drag moves it: keys would change it unreported.
            focusPolicy: Qt.NoFocus

            onPressedChanged: {
                if (!pressed)
                    control.released(value);
            }

            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + (slider.availableHeight - height) / 2
                implicitWidth: 200
                implicitHeight: 4
                width: slider.availableWidth
                height: implicitHeight
                radius: 2
                color: Theme.palette.surfaceVariant

                Rectangle {
                    objectName: "functionSliderActiveTrack"
                    width: slider.handle.x + slider.handle.width / 2 - slider.leftPadding
                    height: parent.height
                    radius: 2
                    color: Theme.palette.primary
                }
            }

            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                implicitWidth: 20
                implicitHeight: 20
                radius: 10
                color: Theme.palette.primary
            }
        }
    }
}
