// The face of the location picker: a 14 px dot in the connection status's
// colour, then the location's name on one line.
import QtQuick
import Fenwa

Item {
    id: info
    objectName: "locationInfo"

    property string name
    // Palette position of the dot.
    property int statusColour: 34

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, info.width)
        spacing: 20

        Rectangle {
            objectName: "locationInfoDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            radius: 7
            antialiasing: true
            color: Theme.palette.colour(info.statusColour)
        }
        Text {
            objectName: "locationInfoName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, info.width - 34)
            text: info.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.palette.onSurface
        }
    }
}
