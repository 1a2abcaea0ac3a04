// A box under the sign-in form that says why the sign-in did not go ahead.
import QtQuick
import Fenwa

Rectangle {
    id: box

    property alias text: label.text

    implicitHeight: label.implicitHeight + 32
    radius: 14
    antialiasing: true
    color: Theme.palette.colour(32)

    Text {
        id: label
        objectName: "setupMessageBoxText"
        x: 16
        y: 16
        width: box.width - 32
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.fontFamily
        font.pixelSize: 16
        color: Theme.palette.colour(18)
    }
}
