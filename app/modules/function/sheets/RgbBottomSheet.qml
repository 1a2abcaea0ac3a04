// The sheet of an RGB light: the colour picker under the header. What the
// picker chooses is sent as the light's colour; its inner disc switches
// the light as the header's icon does.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "rgbSheet"

    RgbSheetState {
        id: sheetState
        card: frame.card
    }

    RgbPicker {
        width: parent.width - 40
        anchors.horizontalCenter: parent.horizontalCenter
        sheetState: sheetState
    }
}
