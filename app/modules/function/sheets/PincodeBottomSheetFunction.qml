// The PIN sheet of a function of a protected group.
import QtQuick
import Fenwa

PincodeSheetBody {
    objectName: "pincodeSheetFunction"
}
