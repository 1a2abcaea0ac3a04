// A flat round 44 px button with a glyph, filled while active.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button

    // A glyph of the icon font.
    property string glyph
    property bool active: false
    // What the button does, for assistive technology (it shows only a glyph).
    property string accessibleName

    readonly property color backgroundColour: active ? Theme.palette.primary : Theme.palette.surfaceVariant
    readonly property color glyphColour: active ? Theme.palette.onPrimary : Theme.palette.primary

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    implicitWidth: Theme.length.roundButtonSize
    implicitHeight: Theme.length.roundButtonSize

    contentItem: IconGlyph {
        objectName: "actionButtonIcon"
        text: button.glyph
        color: button.glyphColour

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    background: Rectangle {
        objectName: "actionButtonBackground"
        radius: width / 2
        color: button.down ? Qt.tint(button.backgroundColour,
                                     Qt.rgba(button.glyphColour.r, button.glyphColour.g,
                                             button.glyphColour.b, 0.12))
                           : button.backgroundColour

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }
}
