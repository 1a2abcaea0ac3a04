// A camera read as an MJPEG stream; built only by VideoCard.
import QtQuick
import Fenwa

Item {
    id: card
    required property url uri
    required property string username
    required property string password

    MjpegCameraView {
        id: view
        objectName: "videoCardPicture"
        anchors.fill: parent
        visible: !view.loading
        uri: card.uri
        username: card.username
        password: card.password
    }
    ImageLoader {
        anchors.fill: parent
        visible: view.loading
    }
}
