// An on/off switch in the palette's colours: the track in the primary colour
// when on, the outline colour when off; the knob slides between the ends.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Switch {
    id: control

    padding: 0
    implicitWidth: 52
    implicitHeight: 32

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    indicator: Rectangle {
        objectName: "settingsSwitchTrack"
        implicitWidth: 52
        implicitHeight: 32
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        antialiasing: true
        color: control.checked ? Theme.palette.primary : Theme.palette.surfaceVariant
        border.width: control.checked ? 0 : 2
        border.color: Theme.palette.outline

        Rectangle {
            objectName: "settingsSwitchKnob"
            readonly property real size: control.checked ? 24 : 16
            width: size
            height: size
            radius: size / 2
            antialiasing: true
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 4 : 8
            color: control.checked ? Theme.palette.onPrimary : Theme.palette.outline

            Behavior on x {
                NumberAnimation {
                    duration: 120
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.palette.onSurface
            opacity: control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    contentItem: Item {}
}
