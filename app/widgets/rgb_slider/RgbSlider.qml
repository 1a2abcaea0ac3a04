// The hue ring of the colour picker: a 300 px ring of every hue, its handle
// at 360 - hue, in a band 240 px high, and in its middle a disc of the
// current colour that switches the light. The ring reports where it is let go.
import QtQuick
import Fenwa

Item {
    id: band
    objectName: "rgbSlider"

    // The ring's value (0 to 360) and the inner disc's colour.
    property real value: 0
    property color currentColour: "black"

    signal released(real value)
    signal innerTapped(Item view)

    implicitWidth: 300
    implicitHeight: 240

    CircularSlider {
        id: ring
        objectName: "rgbRing"
        anchors.centerIn: parent
        width: 300
        height: 300
        from: 0
        to: 360
        startAngle: 0
        sweepAngle: 360
        trackWidth: 40
        handleSize: 18
        value: band.value
        Accessible.role: Accessible.Slider
        Accessible.name: "Colour"
        onReleased: value => band.released(value)

        CircularTrack {
            anchors.fill: parent
            radius: ring.radius
            lineWidth: ring.trackWidth
            sweepAngle: 360
            // Clockwise from 3 o'clock: the hue under the handle is 360 - value.
            gradient: ["#ffff0000", "#ffff00ff", "#ff0000ff", "#ff00ffff", "#ff00ff00", "#ffffff00", "#ffff0000"]
        }

        Rectangle {
            objectName: "rgbRingHandle"
            width: ring.handleSize
            height: ring.handleSize
            radius: width / 2
            antialiasing: true
            x: ring.handlePosition.x - width / 2
            y: ring.handlePosition.y - height / 2
            color: Theme.palette.colour(18)
        }

        AbstractTapDisc {
            id: disc
            objectName: "rgbInnerDisc"
            anchors.centerIn: parent
            width: 100
            height: 100
            colour: band.currentColour
            onTapped: band.innerTapped(disc)
        }
    }

    // The inner disc: a round tap target with hover and press feedback.
    component AbstractTapDisc: Rectangle {
        id: tapDisc

        property color colour

        signal tapped

        radius: width / 2
        antialiasing: true
        color: colour
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
        Accessible.role: Accessible.Button
        Accessible.name: "On or off"

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            antialiasing: true
            color: "white"
            opacity: discArea.pressed ? 0.2 : discArea.containsMouse ? 0.1 : 0
        }

        MouseArea {
            id: discArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: tapDisc.tapped()
        }
    }
}
