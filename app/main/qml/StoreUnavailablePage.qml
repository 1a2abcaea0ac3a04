// Shown in place of the application when its store cannot be opened, for
// example while another copy of the program is running. Nothing is deleted.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Fenwa

Page {
    id: page
    objectName: "storeUnavailable"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 640)
        spacing: 16

        Text {
            Layout.fillWidth: true
            text: "FENWA 3 cannot open its data."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        Text {
            Layout.fillWidth: true
            text: "Another copy of the program may be running. Close it and start the program again. Nothing has been deleted."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
        }
        Text {
            objectName: "storeError"
            Layout.fillWidth: true
            text: AppContext.storeError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            color: "#5f6368"
        }
    }
}
