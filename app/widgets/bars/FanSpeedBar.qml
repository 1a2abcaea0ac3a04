// The speeds of a ventilation unit, as its speed mode offers them, with the
// reported level lit. A tap gives the level the speed sets.
import QtQuick
import Fenwa

SheetBar {
    objectName: "fanSpeedBar"
    accessibleNames: ({
            "1": "Low",
            "2": "Medium",
            "3": "High",
            "4": "Maximum"
        })
}
