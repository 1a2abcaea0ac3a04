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
    }
    // A reading card keeps running while its inputs change; the readers use
    // the new ones at their next authentication step.
    Binding {
        target: reader.item
        when: reader.status === Loader.Ready
        property: "uri"
        value: cardState.cameraUri
    }
    Binding {
        target: reader.item
        when: reader.status === Loader.Ready
        property: "username"
        value: card.username
    }
    Binding {
        target: reader.item
        when: reader.status === Loader.Ready
        property: "password"
        value: card.password
    }

    // Hiding the card ends its reader; showing it, or another way of reading,
    // starts a new one.
    property int readerType: -1
    function rebuild() {
        const type = card.reading ? cardState.videoType : -1;
        if (type === card.readerType)
            return;
        card.readerType = type;
        if (type === -1) {
            reader.source = "";
            return;
        }
        const file = type === VideoCardState.Jpeg ? "VideoCardJpeg.qml"
                   : type === VideoCardState.Rtsp ? "VideoCardRtsp.qml" : "VideoCardOther.qml";
        reader.setSource(Qt.resolvedUrl(file), {
            uri: cardState.cameraUri,
            username: card.username,
            password: card.password
        });
    }
    onReadingChanged: rebuild()
    Connections {
        target: cardState
        function onCameraChanged() {
            card.rebuild();
        }
    }
    Component.onCompleted: rebuild()
}
