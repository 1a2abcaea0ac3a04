// The choice between a local installation and the cloud.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Fenwa

Screen {
    id: screen
    objectName: "setupLocalCloudPickerScreen"

    SetupAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(parent.width - 48, 440)
        spacing: 0

        SetupTitle {
            objectName: "setupLocalCloudTitle"
            Layout.fillWidth: true
            text: qsTrId("setupLocalCloudTitle")
        }

        Item {
            Layout.fillHeight: true
        }

        SetupPicture {
            Layout.alignment: Qt.AlignHCenter
            picture: "assets/images/setup_local_cloud.png"
        }

        Item {
            Layout.fillHeight: true
        }

        SetupText {
            objectName: "setupLocalCloudText"
            Layout.fillWidth: true
            text: qsTrId("setupLocalCloudText")
        }

        Item {
            Layout.fillHeight: true
        }

        AbstractButton {
            id: local
            objectName: "setupLocalButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            padding: 12
            text: qsTrId("setupLocalCloudLocalButton")
            Accessible.name: text
            onClicked: AppContext.navigator.push("/setupLocalSignIn")

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: Rectangle {
                radius: 20
                antialiasing: true
                color: Theme.palette.primary
                opacity: local.down ? 0.12 : local.hovered ? 0.06 : 0
            }

            contentItem: Text {
                text: local.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                font.underline: true
                color: Theme.palette.primary
            }
        }

        SetupOutlinedButton {
            objectName: "setupCloudButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.wideGap
            text: qsTrId("setupLocalCloudCloudButton")
            onClicked: AppContext.navigator.push("/setupCloudSignIn")
        }
    }
}
