// The sheet of a tunable-white light: the white picker under the header,
// or nothing below the header while the light has reported no value.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "tunableWhiteSheet"

    TunableWhiteSheetState {
        id: sheetState
        card: frame.card
    }

    TunableWhitePicker {
        x: 20
        width: parent.width - 40
        height: implicitHeight
        visible: sheetState.hasValue
        sheetState: sheetState
        wide: frame.Window.width > frame.Window.height
    }
}
