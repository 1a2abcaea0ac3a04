// "/editLocation": the alias of one location, its address and configuration,
// the reload of the active location and the deletion.
import QtQuick
import Fenwa

ToastScreen {
    id: screen
    objectName: "editLocationScreen"

    EditLocationAdaptor {
        id: editor
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("editlocationstitle")
        leadingGlyph: "\ue85e"
        leadingName: "Close"
        actionText: qsTrId("saveButtonText")
        onLeading: editor.back()
        onAction: editor.save()
    }

    Column {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        InputField {
            objectName: "editLocationAlias"
            width: parent.width
            hint: editor.displayName
            onChanged: text => editor.aliasTyped(text)
            onSubmitted: text => editor.aliasTyped(text)
        }

        Item {
            width: parent.width
            height: 40

            IconGlyph {
                id: kind
                objectName: "editLocationKind"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.length.rowIconSize
                text: editor.local ? "\ue847" : "\ue815"
                color: Theme.palette.colour(editor.kindColour)
            }

            Text {
                objectName: "editLocationAddress"
                anchors.left: kind.right
                anchors.leftMargin: Theme.length.gap
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: editor.address + " " + editor.configText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.text.regular.font
                color: Theme.palette.onBackground
            }
        }

        LoadingButton {
            objectName: "editLocationReload"
            visible: editor.active
            width: parent.width
            text: qsTrId("reloadButtonText")
            loading: editor.reloading
            onClicked: editor.reload()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        SettingsOutlinedButton {
            objectName: "editLocationDelete"
            width: parent.width
            text: qsTrId("deleteButtontext")
            onClicked: confirmation.open()
        }
    }

    CustomPopup {
        id: confirmation
        objectName: "editLocationConfirmation"
        title: qsTrId("deleteLocationPopupTitle")
        message: editor.deleteMessage
        mainButtonText: qsTrId("confirmButtonText")
        secondButtonText: qsTrId("cancelButtonText")
        onMain: {
            confirmation.close();
            editor.confirmDelete();
        }
        onSecond: confirmation.close()
    }
}
