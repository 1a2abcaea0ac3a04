// The thin line between the rows of the settings lists: a 1 px high box
// with a half-pixel line in palette colour 23.
import QtQuick
import Fenwa

Item {
    implicitWidth: 320
    implicitHeight: 1

    Rectangle {
        objectName: "settingsDividerLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 0.5
        antialiasing: true
        color: Theme.palette.colour(23)
    }
}
