// The PIN sheet of a protected installation: it names the location and can
// remember the code for it; only a right code or its close button end it.
import QtQuick
import Fenwa

PincodeSheetBody {
    objectName: "pincodeSheetInstallation"
}
