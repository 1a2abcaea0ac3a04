// A message of the maker's status feed: its picture (by the message's icon
// text) over the message, centred. The picture is 240 px on a tablet-sized
// window and 60 px otherwise.
import QtQuick
import Fenwa

AppDialog {
    id: dialog
    objectName: "statusMessageDialog"

    // The StatusMessage's `icon` and `message`, empty where it has none.
    property string icon
    property string message

    // "info", "error" or "warning" in any case; anything else is shown as info.
    readonly property string picture: {
        switch (icon.toLowerCase()) {
        case "error":
            return "assets/images/Error_240px.png";
        case "warning":
            return "assets/images/Warning_240px.png";
        default:
            return "assets/images/Info_240px.png";
        }
    }
    readonly property real pictureSize: parent && DeviceInfo.isTablet(parent.width, parent.height) ? 240 : 60

    header: Item {
        implicitHeight: dialog.pictureSize + 24

        Image {
            objectName: "statusMessagePicture"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: dialog.pictureSize
            height: dialog.pictureSize
            sourceSize.width: 240
            sourceSize.height: 240
            source: Assets.url(dialog.picture)
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
    }

    contentItem: DialogScrollArea {
        objectName: "statusMessageContent"

        Text {
            objectName: "statusMessageText"
            width: parent.width
            text: dialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.text.semiBold.font
            color: Theme.text.semiBold.color
        }
    }
}
