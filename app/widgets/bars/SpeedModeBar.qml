// The fan speeds of a climate unit, with the reported one lit.
import QtQuick
import Fenwa

SheetBar {
    objectName: "speedModeBar"
    accessibleNames: ({
            "1": "Low",
            "2": "Medium",
            "3": "High"
        })
}
