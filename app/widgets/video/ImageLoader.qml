// The loading animation of a camera picture: an arc that grows, shrinks and
// turns, repeating, centred in the space it is given. Drawn with Qt Quick
// Shapes: Qt Lottie 6.4's shared render thread stalls an animation for good
// when others are made and dropped next to it, which camera cards do all
// the time.
import QtQuick
import QtQuick.Shapes

Item {
    id: loader
    objectName: "imageLoader"

    readonly property real side: Math.min(loader.width, loader.height)

    Shape {
        id: ring
        width: loader.side
        height: loader.side
        anchors.centerIn: parent

        // Degrees of the ring the arc covers.
        property real sweep

        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 2000
            loops: Animation.Infinite
            running: loader.visible
        }
        SequentialAnimation on sweep {
            loops: Animation.Infinite
            running: loader.visible
            NumberAnimation {
                from: 18
                to: 270
                duration: 1000
                easing.type: Easing.InOutCubic
            }
            NumberAnimation {
                from: 270
                to: 18
                duration: 1000
                easing.type: Easing.InOutCubic
            }
        }

        ShapePath {
            strokeColor: "#9ea3ad"
            strokeWidth: ring.width * 0.07
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width * 0.28
                radiusY: ring.width * 0.28
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }
    }
}
