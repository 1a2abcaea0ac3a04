// The first screen of a client that has no location yet: the demonstration
// installation in one press, or on to the choice between a local and a
// cloud installation. The demo's failures arrive as toasts.
import QtQuick
import QtQuick.Layouts
import Fenwa

ToastScreen {
    id: screen
    objectName: "welcomeScreen"

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 24
        anchors.bottomMargin: 48
        width: Math.min(parent.width - 48, 440)
        spacing: 0

        Item {
            Layout.fillHeight: true
        }

        SetupTitle {
            objectName: "welcomeTitle"
            Layout.fillWidth: true
            text: qsTrId("setupWelcomeTitle")
        }

        Item {
            Layout.fillHeight: true
        }

        SetupPicture {
            objectName: "welcomePicture"
            Layout.alignment: Qt.AlignHCenter
            picture: "assets/images/welcome.png"
        }

        Item {
            Layout.fillHeight: true
        }

        SetupText {
            objectName: "welcomeText"
            Layout.fillWidth: true
            text: qsTrId("setupWelcomeText")
        }

        Item {
            Layout.fillHeight: true
        }

        LoadingButton {
            objectName: "welcomeDemoButton"
            Layout.fillWidth: true
            text: qsTrId("setupWelcomeDemoButton")
            loading: AppContext.setupLocalBloc ? AppContext.setupLocalBloc.signInLoading : false
            onClicked: AppContext.setupLocalBloc.demoRequested()
        }

        SetupOutlinedButton {
            objectName: "welcomeNextButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.wideGap
            text: qsTrId("setupNextButton")
            onClicked: AppContext.navigator.push("/setupLocalCloudPicker")
        }
    }
}
