// A 20 x 20 px circular progress indicator in `color`, centred in its box.
// (Named so that it does not hide QtQuick's Loader inside the module.)
import QtQuick
import QtQuick.Shapes
import Fenwa

Item {
    id: indicator

    property color color: "black"

    implicitWidth: Theme.length.loaderSize
    implicitHeight: Theme.length.loaderSize

    Shape {
        objectName: "loadingIndicatorArc"
        anchors.centerIn: parent
        width: Theme.length.loaderSize
        height: Theme.length.loaderSize
        antialiasing: true

        ShapePath {
            strokeColor: indicator.color
            strokeWidth: 2.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: 10
                centerY: 10
                radiusX: 8.5
                radiusY: 8.5
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: indicator.visible
        }
    }
}
