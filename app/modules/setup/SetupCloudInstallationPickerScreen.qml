// The installations of the cloud account that this computer does not have
// yet, with a search over their names. Next links the one picked; its
// failures arrive as toasts.
import QtQuick
import QtQuick.Layouts
import Fenwa

ToastScreen {
    id: screen
    objectName: "setupCloudInstallationPickerScreen"

    readonly property alias model: installations

    SetupInstallationPickerModel {
        id: installations
    }

    // Every installation of the account is here already.
    Item {
        objectName: "setupCloudInstallationPickerEmpty"
        anchors.fill: parent
        visible: installations.empty

        SetupAppBar {
            id: emptyBar
            anchors.left: parent.left
            anchors.right: parent.right
            fallBackToWelcome: false
        }

        Text {
            objectName: "setupCloudInstallationPickerNoMore"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: emptyBar.bottom
            anchors.bottom: parent.bottom
            anchors.margins: 24
            text: qsTrId("setupCloudInstallationPickerNoMoreInstallations")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontFamily
            font.pixelSize: 20
            color: Theme.palette.onBackground
        }
    }

    ColumnLayout {
        objectName: "setupCloudInstallationPickerContent"
        visible: !installations.empty
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 40
        anchors.bottomMargin: 32
        width: Math.min(parent.width - 48, 480)
        spacing: 0

        SetupTitle {
            objectName: "setupCloudInstallationPickerTitle"
            Layout.fillWidth: true
            text: qsTrId("setupCloudInstallationPickerTitle")
        }

        InputField {
            objectName: "setupCloudInstallationPickerSearch"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.gap
            hint: qsTrId("setupCloudInstallationPickerSearchHint")
            suffixIcon: "\ue83b"
            suffixIconSize: 20
            suffixIconColor: Theme.palette.colour(1)
            onChanged: text => installations.searchChanged(text)
        }

        SetupPickerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Theme.length.gap
            model: installations
            onTapped: row => installations.tapped(row)
        }

        LoadingButton {
            objectName: "setupCloudInstallationPickerNext"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.largeGap
            visible: installations.hasSelection
            text: qsTrId("setupNextButton")
            loading: installations.loading
            onClicked: installations.next()
        }
    }
}
