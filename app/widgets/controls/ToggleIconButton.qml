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

    signal changed(bool value)

    Component.onCompleted: isEnabled = initialValue

    implicitWidth: 48
    implicitHeight: 48
    padding: 12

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
