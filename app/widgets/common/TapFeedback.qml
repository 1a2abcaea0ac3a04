// The background of a tappable row: a tint of the text colour while pressed
// (and, fainter, under the pointer).
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    required property AbstractButton control

    color: Theme.palette.onSurface
    opacity: control.down ? 0.12 : control.hovered ? 0.04 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: 100
        }
    }
}
