// What a device's error report means, with the device's error code.
import QtQuick
import Fenwa

AppDialog {
    id: dialog
    objectName: "reportErrorDialog"

    property int errorCode: 0

    title: qsTrId("reportErrorDialogTitle")

    contentItem: Column {
        spacing: Theme.length.gap

        Text {
            objectName: "reportErrorText"
            width: parent.width
            text: qsTrId("reportErrorText")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.text.regular.font
            color: Theme.text.regular.color
        }

        Text {
            objectName: "reportErrorCode"
            width: parent.width
            text: "(Device error code: " + dialog.errorCode + ")"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.text.regular.font
            color: Theme.text.regular.color
        }
    }
}
