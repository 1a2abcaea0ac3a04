// The live picture of one camera. It reads the camera only while it can be
// seen and the application is in the foreground; otherwise it shows the
// loading animation. Its size is given by its parent.
import QtQuick
import Fenwa

Item {
    id: card
    objectName: "videoCard"

    required property string url
    property int cloudport: -1
    property int videocodec: 0
    property string username
    property string password
    // The installation's public address from the cloud handshake; empty on a
    // local connection.
    property string publicIp

    // A camera card reads only while this is true.
    readonly property bool reading: cardState.resumed && detector.shown

    VideoCardState {
        id: cardState
        url: card.url
        cloudport: card.cloudport
        videocodec: card.videocodec
        publicIp: card.publicIp
    }

    VisibilityDetector {
        id: detector
        anchors.fill: parent
    }

    ImageLoader {
        anchors.fill: parent
        visible: !card.reading
    }

    Loader {
        id: reader
        objectName: "videoCardReader"
        anchors.fill: parent
        active: card.reading
        sourceComponent: cardState.videoType === VideoCardState.Jpeg ? jpeg
                       : cardState.videoType === VideoCardState.Rtsp ? rtsp : other
    }

    Component {
        id: jpeg
        VideoCardJpeg {
            uri: cardState.cameraUri
            username: card.username
            password: card.password
        }
    }
    Component {
        id: other
        VideoCardOther {
            uri: cardState.cameraUri
            username: card.username
            password: card.password
        }
    }
    Component {
        id: rtsp
        VideoCardRtsp {
            uri: cardState.cameraUri
            username: card.username
            password: card.password
        }
    }
}
