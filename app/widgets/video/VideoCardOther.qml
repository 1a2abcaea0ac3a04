// The view of a camera read as an MJPEG stream; built only by VideoCard.
import QtQuick
import Fenwa

Item {
    id: card
    required property CameraReader reader

    CameraPictureItem {
        objectName: "videoCardPicture"
        anchors.fill: parent
        visible: !card.reader.loading
        reader: card.reader
    }
    ImageLoader {
        anchors.fill: parent
        visible: card.reader.loading
    }
}
