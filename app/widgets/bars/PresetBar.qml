// The presets of a thermostat: day, night, eco and manual. The current one
// is lit; manual, when not current, is drawn disabled but still answers.
import QtQuick
import Fenwa

SheetBar {
    objectName: "presetBar"
    accessibleNames: ({
            "1": "Day",
            "3": "Night",
            "2": "Eco",
            "0": "Manual"
        })
}
