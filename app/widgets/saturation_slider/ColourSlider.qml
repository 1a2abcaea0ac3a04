// One channel of the colour picker: a 0..1 slider with 1000 steps over a
// gradient, its round thumb filled with the current colour and labelled with
// the value as a percentage. It mirrors the owner's value except while being
// dragged; `moved` fires during a drag and `released` at its end. Painting is
// local to each slider, so a drag does not repaint its neighbours.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Slider {
    id: slider

    // The thumb's inner disc.
    property color colour: "black"
    property color trackStart: "black"
    property color trackEnd: "white"
    property color labelColour: "white"
    property string label
    readonly property real thumbRadius: 12

    signal released(real value)

    from: 0
    to: 1
    stepSize: 0.001
    snapMode: Slider.SnapAlways
    live: true
    focusPolicy: Qt.NoFocus
    // Room for the thumb at either end: it moves between 24 px from each edge.
    leftPadding: thumbRadius
    rightPadding: thumbRadius
    topPadding: 0
    bottomPadding: 0
    implicitWidth: 300
    implicitHeight: 48

    onPressedChanged: {
        if (!pressed)
            slider.released(value);
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: ColourSliderTrack {
        objectName: "colourSliderTrack"
        startColor: slider.trackStart
        endColor: slider.trackEnd
        width: slider.width
        height: slider.height
        barHeight: 6
        inset: slider.thumbRadius
    }

    handle: Item {
        objectName: "colourSliderThumb"
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: (slider.height - height) / 2
        width: 2 * slider.thumbRadius
        height: 2 * slider.thumbRadius

        // Elevation 1.5: a soft shadow under the disc.
        Repeater {
            model: 2

            Rectangle {
                required property int index
                x: -index * 0.5
                y: 1 + index * 0.5
                width: parent.width + index
                height: parent.height + index
                radius: width / 2
                antialiasing: true
                color: "black"
                opacity: 0.18 - index * 0.08
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            antialiasing: true
            color: "white"
        }

        Rectangle {
            objectName: "colourSliderThumbDisc"
            anchors.centerIn: parent
            width: 2 * (slider.thumbRadius - 1.8)
            height: width
            radius: width / 2
            antialiasing: true
            color: slider.colour
        }

        Text {
            objectName: "colourSliderThumbLabel"
            anchors.centerIn: parent
            text: slider.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 0.78 * slider.thumbRadius
            font.weight: Font.DemiBold
            color: slider.labelColour
        }
    }
}
