// A round 44 px button with a glyph, lifted by a slight shadow. `usable`
// only greys the glyph: a tap always counts. QtQuick.Controls has a type of
// the same name; a file that imports both takes this one when it imports
// Fenwa after the controls.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button

    // A glyph of the icon font.
    property string glyph
    property bool active: false
    // Whether the glyph is drawn as usable; taps count either way.
    property bool usable: true
    // What the button does, for assistive technology (it shows only a glyph).
    property string accessibleName

    readonly property color backgroundColour: active ? Theme.palette.primary : Theme.palette.surfaceVariant
    readonly property color glyphColour: active ? Theme.palette.onPrimary
                                                : usable ? Theme.palette.primary : Theme.palette.translucent

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    implicitWidth: Theme.length.roundButtonSize
    implicitHeight: Theme.length.roundButtonSize

    contentItem: IconGlyph {
        objectName: "roundButtonIcon"
        text: button.glyph
        color: button.glyphColour

        Behavior on color {
            ColorAnimation {
                duration: 200
            }
        }
    }

    background: Item {
        // Elevation 1: a soft shadow under the lower edge.
        Repeater {
            model: 2

            Rectangle {
                required property int index
                x: -index * 0.5
                y: 1 + index * 0.5
                width: parent.width + index
                height: parent.height + index
                radius: width / 2
                color: "black"
                opacity: 0.14 - index * 0.06
            }
        }

        Rectangle {
            objectName: "roundButtonBackground"
            anchors.fill: parent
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
}
