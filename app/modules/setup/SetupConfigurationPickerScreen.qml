// The configurations of the central unit or cloud installation being added,
// when it has several. Next downloads the one picked; its failures arrive
// as toasts here.
import QtQuick
import QtQuick.Layouts
import Fenwa

ToastScreen {
    id: screen
    objectName: "setupConfigurationPickerScreen"

    readonly property alias model: configurations

    SetupConfigurationPickerModel {
        id: configurations
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 40
        anchors.bottomMargin: 32
        width: Math.min(parent.width - 48, 480)
        spacing: 0

        SetupTitle {
            objectName: "setupConfigurationsPickerTitle"
            Layout.fillWidth: true
            text: qsTrId("setupConfigurationsPickerTitle")
        }

        SetupPickerList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: Theme.length.largeGap
            model: configurations
            onTapped: row => configurations.tapped(row)
        }

        LoadingButton {
            objectName: "setupConfigurationPickerNext"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.largeGap
            visible: configurations.hasSelection
            text: qsTrId("setupNextButton")
            loading: configurations.loading
            onClicked: configurations.next()
        }
    }
}
