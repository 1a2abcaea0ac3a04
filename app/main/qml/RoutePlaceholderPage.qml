// Stands in for a screen that is not part of the application yet. It has the
// page frame of the screens, so toasts show on it too.
import QtQuick
import Fenwa

ToastScreen {
    id: page
    objectName: "routePlaceholder"

    required property string routeName

    Text {
        objectName: "routeName"
        anchors.centerIn: parent
        text: page.routeName
        textFormat: Text.PlainText
        color: Theme.palette.onBackground
        font.pixelSize: 20
    }
}
