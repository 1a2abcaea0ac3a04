// A digit key of the PIN pad: the digit on a primary-coloured disc.
import QtQuick
import Fenwa

PinCodeAction {
    id: key
    objectName: "pinCodeButton"

    discColour: Theme.palette.primary
    contentColour: Theme.palette.onPrimary
    textSize: 22
    accessibleName: text
}
