// The end of a setup that does not go straight to the main screen: add
// another installation, or go on to the one just added.
import QtQuick
import QtQuick.Layouts
import Fenwa

Screen {
    id: screen
    objectName: "setupCompleteScreen"

    SetupCompleteScreenModel {
        id: complete
    }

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
            objectName: "setupCompleteTitle"
            Layout.fillWidth: true
            text: qsTrId("setupCompleteTitle")
        }

        Item {
            Layout.fillHeight: true
        }

        SetupPicture {
            Layout.alignment: Qt.AlignHCenter
            picture: "assets/images/setup_complete.png"
        }

        Item {
            Layout.fillHeight: true
        }

        SetupText {
            objectName: "setupCompleteText"
            Layout.fillWidth: true
            text: qsTrId("setupCompleteText")
        }

        Item {
            Layout.fillHeight: true
        }

        SetupOutlinedButton {
            objectName: "setupCompleteAddAnother"
            Layout.fillWidth: true
            text: qsTrId("setupCompleteAddAnotherButton")
            onClicked: complete.addAnother()
        }

        SetupOutlinedButton {
            objectName: "setupCompleteNext"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.wideGap
            text: qsTrId("setupCompleteNextButton")
            onClicked: complete.next()
        }
    }
}
