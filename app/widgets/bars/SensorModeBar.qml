// The climate mode of a thermostat between a previous and a next arrow;
// the mode itself, in its colour, steps on like the next arrow.
import QtQuick
import Fenwa

ActionBar {
    id: bar
    objectName: "sensorModeBar"

    // The mode's glyph (0: none) and its palette colour (0: the bar's own).
    property int modeGlyph: 0
    property int modeColour: 0

    signal previous
    signal next

    ActionBarItem {
        objectName: "sensorModePrevious"
        glyph: String.fromCodePoint(59455)
        accessibleName: "Previous mode"
        verticalPadding: 10
        horizontalPadding: 18
        onClicked: bar.previous()
    }

    ActionBarItem {
        objectName: "sensorModeCurrent"
        glyph: bar.modeGlyph !== 0 ? String.fromCodePoint(bar.modeGlyph) : ""
        foregroundColor: bar.modeColour !== 0 ? Theme.palette.colour(bar.modeColour) : undefined
        accessibleName: "Next mode"
        verticalPadding: 10
        horizontalPadding: 18
        onClicked: bar.next()
    }

    ActionBarItem {
        objectName: "sensorModeNext"
        glyph: String.fromCodePoint(59459)
        accessibleName: "Next mode"
        verticalPadding: 10
        horizontalPadding: 18
        onClicked: bar.next()
    }
}
