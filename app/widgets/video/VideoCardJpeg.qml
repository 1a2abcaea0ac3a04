// The view of a camera read by polling JPEG snapshots; built only by VideoCard.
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
    VideoCardBrokenPicture {
        anchors.fill: parent
        visible: card.reader.brokenPicture
    }
    ImageLoader {
        anchors.fill: parent
        visible: card.reader.loading
    }
}
