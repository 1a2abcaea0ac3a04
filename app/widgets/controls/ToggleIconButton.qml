// An icon button that flips between two glyphs, such as show and hide. It
// keeps its own flag: the owner gives only the first value.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button

    // The first value of isEnabled; later changes are not followed.
    property bool initialValue: true
    // Glyphs of the icon font for either value.
    property string trueGlyph
    property string falseGlyph
    property color glyphColor: Theme.palette.onSurfaceVariant
    // The flag shown.
    property bool isEnabled: true
    // What the switch switches, for assistive technology (it shows only a glyph).
    property string accessibleName

    signal changed(bool value)

    Component.onCompleted: isEnabled = initialValue

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: isEnabled

    implicitWidth: Theme.length.iconButtonSize
    implicitHeight: Theme.length.iconButtonSize
    padding: Theme.length.iconButtonPadding

    onClicked: {
        isEnabled = !isEnabled;
        changed(isEnabled);
    }

    contentItem: IconGlyph {
        objectName: "toggleIconButtonIcon"
        text: button.isEnabled ? button.trueGlyph : button.falseGlyph
        color: button.glyphColor
    }

    background: Rectangle {
        radius: width / 2
        color: button.glyphColor
        opacity: button.down ? 0.12 : button.hovered ? 0.06 : 0
    }
}
