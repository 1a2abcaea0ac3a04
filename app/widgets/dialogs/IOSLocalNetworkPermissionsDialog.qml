// The notice that the application needs the local-network permission, with
// an animation of where it is granted, shrunk to the room left.
import QtQuick
import QtQuick.Layouts
import Fenwa

AppDialog {
    id: dialog
    objectName: "iosLocalNetworkPermissionsDialog"

    title: qsTrId("iosLocalNetworkPermissionsDialogTitle")

    contentItem: ColumnLayout {
        spacing: Theme.length.wideGap

        Text {
            objectName: "iosLocalNetworkPermissionsText"
            Layout.fillWidth: true
            text: qsTrId("iosLocalNetworkPermissionsText")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.text.regular.font
            color: Theme.text.regular.color
        }

        AnimatedImage {
            objectName: "iosLocalNetworkPermissionsAnimation"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: implicitWidth
            Layout.maximumHeight: implicitHeight
            Layout.minimumHeight: 0
            source: Assets.url("assets/gifs/ios_permissions.gif")
            fillMode: Image.PreserveAspectFit
        }
    }
}
