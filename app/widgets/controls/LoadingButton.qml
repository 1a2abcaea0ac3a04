// The outlined button of the welcome and sign-in screens: the text, or a
// spinner while something is under way. A press counts while loading too.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Fenwa

AbstractButton {
    id: button

    property bool loading: false

    implicitWidth: Math.max(48, implicitContentWidth)
    implicitHeight: 48
    padding: 0
    // Bound here, not left to the control: a button made before assistive
    // technology joined would otherwise stay nameless.
    Accessible.name: text

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Content {
        text: button.text
        loading: button.loading
    }

    background: Rectangle {
        objectName: "loadingButtonBackground"
        radius: Theme.button.radius
        antialiasing: true
        color: button.down || button.hovered
               ? Qt.tint(Theme.button.background,
                         Qt.rgba(Theme.button.foreground.r, Theme.button.foreground.g,
                                 Theme.button.foreground.b, button.down ? 0.12 : 0.06))
               : Theme.button.background
    }

    // The text, or the spinner while loading, centred in 48 px.
    component Content: Item {
        id: content

        property string text
        property bool loading

        implicitWidth: label.implicitWidth
        implicitHeight: 48

        Text {
            id: label
            objectName: "loadingButtonText"
            anchors.centerIn: parent
            visible: !content.loading
            text: content.text
            textFormat: Text.PlainText
            font: Theme.button.textStyle.font
            color: Theme.palette.onPrimary
        }

        BusyIndicator {
            objectName: "loadingButtonIndicator"
            anchors.centerIn: parent
            visible: content.loading
            running: content.loading
            padding: 0
            scale: 0.7

            // A turning three-quarter ring, 36 px across.
            contentItem: Shape {
                implicitWidth: 36
                implicitHeight: 36

                ShapePath {
                    strokeColor: Theme.palette.onPrimary
                    strokeWidth: 4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap

                    PathAngleArc {
                        centerX: 18
                        centerY: 18
                        radiusX: 16
                        radiusY: 16
                        startAngle: 0
                        sweepAngle: 270
                    }
                }

                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: content.loading
                }
            }
        }
    }
}
