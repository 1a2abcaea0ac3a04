// A camera read by polling JPEG snapshots; built only by VideoCard.
import QtQuick
import Fenwa

Item {
    id: card
    required property url uri
    required property string username
    required property string password

    JpegCameraView {
        id: view
        objectName: "videoCardPicture"
        anchors.fill: parent
        visible: !view.loading
        uri: card.uri
        username: card.username
        password: card.password
    }
    VideoCardBrokenPicture {
        anchors.fill: parent
        visible: view.brokenPicture
    }
    ImageLoader {
        anchors.fill: parent
        visible: view.loading
    }
}
