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
    readonly property bool reading: cardState.reading

    // Owns the card's reader: one while the card reads, none otherwise. A
    // reading card keeps its reader while its inputs change; the reader uses
    // the new ones at its next authentication step.
    VideoCardState {
        id: cardState
        url: card.url
        cloudport: card.cloudport
        videocodec: card.videocodec
        username: card.username
        password: card.password
        publicIp: card.publicIp
        shown: detector.shown
        readers: CameraReaders
    }

    VisibilityDetector {
        id: detector
        anchors.fill: parent
    }

    ImageLoader {
        anchors.fill: parent
        visible: !cardState.reader
    }

    Loader {
        id: view
        objectName: "videoCardReader"
        anchors.fill: parent
    }

    // Each reader gets a new view of its kind.
    property CameraReader shownReader: null
    function showReader() {
        const reader = cardState.reader;
        if (reader === card.shownReader)
            return;
        card.shownReader = reader;
        if (!reader) {
            view.source = "";
            return;
        }
        const type = cardState.videoType;
        const file = type === VideoCardState.Jpeg ? "VideoCardJpeg.qml"
                   : type === VideoCardState.Rtsp ? "VideoCardRtsp.qml" : "VideoCardOther.qml";
        view.setSource(Qt.resolvedUrl(file), {
            reader: reader
        });
    }
    Connections {
        target: cardState
        function onReaderChanged() {
            card.showReader();
        }
    }
    Component.onCompleted: showReader()
}
