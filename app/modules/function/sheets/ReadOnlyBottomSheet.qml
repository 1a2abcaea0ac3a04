// The sheet of a function that may not be operated (and of a plain
// sensor): the header, whose icon does nothing, and the status text the
// card had when it was tapped.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: sheetBody
    objectName: "readOnlySheet"

    headerIconActs: false

    Text {
        objectName: "readOnlyStatusText"
        width: parent.width
        leftPadding: 24
        rightPadding: 24
        text: sheetBody.request.statusText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: 24
        color: Theme.palette.onSurface
    }
}
