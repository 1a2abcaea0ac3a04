// The view of a camera read as an RTSP stream in a video player; built only
// by VideoCard.
import QtQuick
import Fenwa

Item {
    id: card
    required property CameraReader reader

    ImageLoader {
        anchors.fill: parent
        visible: card.reader.loading
    }
    // The player's picture, 4:3, centred above the loader.
    CameraPictureItem {
        objectName: "videoCardPicture"
        width: Math.min(card.width, card.height * 4 / 3)
        height: width * 3 / 4
        anchors.centerIn: parent
        reader: card.reader
    }
}
