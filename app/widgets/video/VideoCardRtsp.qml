// A camera read as an RTSP stream in a video player; built only by VideoCard.
import QtQuick
import Fenwa

Item {
    id: card
    required property url uri
    required property string username
    required property string password

    ImageLoader {
        anchors.fill: parent
        visible: view.loading
    }
    // The player's view, 4:3, centred above the loader.
    RtspCameraView {
        id: view
        objectName: "videoCardPicture"
        width: Math.min(card.width, card.height * 4 / 3)
        height: width * 3 / 4
        anchors.centerIn: parent
        uri: card.uri
        username: card.username
        password: card.password
    }
}
