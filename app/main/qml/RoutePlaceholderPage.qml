// Stands in for a screen that is not part of the application yet.
import QtQuick
import QtQuick.Controls

Page {
    id: page
    objectName: "routePlaceholder"

    required property string routeName

    Text {
        objectName: "routeName"
        anchors.centerIn: parent
        text: page.routeName
        textFormat: Text.PlainText
        font.pixelSize: 20
    }
}
