// The kelvin ring of a tunable-white light: a 225 px arc from the light's
// lowest to its highest colour temperature, orange through white to blue,
// with the handle's temperature to the nearest 100 K in its middle while it
// moves. The ring reports where it is let go.
import QtQuick
import Fenwa

CircularSlider {
    id: ring
    objectName: "tunableWhiteSlider"

    // The centre text, which the owner makes from the handle's `position`.
    property string centreText

    width: 225
    height: 225
    startAngle: 135
    sweepAngle: 270
    trackWidth: 40
    handleSize: 18
    Accessible.role: Accessible.Slider
    Accessible.name: "Colour temperature"

    CircularTrack {
        anchors.fill: parent
        radius: ring.radius
        lineWidth: ring.trackWidth
        startAngle: ring.startAngle
        sweepAngle: ring.sweepAngle
        // Square ends: a round one would reach into the next colours.
        roundCap: false
        // Clockwise from 3 o'clock, evenly round the whole circle.
        gradient: ["#f260a9d6", "#f260a9d6", "#f2fdad17", "#f2fdad17", "#fffbf056", "#fffbf056", "#fffcfcfc", "#ffc7e1f0", "#f260a9d6"]
    }

    Rectangle {
        objectName: "tunableWhiteHandle"
        width: ring.handleSize
        height: ring.handleSize
        radius: width / 2
        antialiasing: true
        x: ring.handlePosition.x - width / 2
        y: ring.handlePosition.y - height / 2
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.12)
    }

    Text {
        objectName: "tunableWhiteKelvin"
        anchors.centerIn: parent
        text: ring.centreText
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 36
        font.weight: Theme.text.semiBold.weight
        color: Theme.palette.colour(21)
    }
}
