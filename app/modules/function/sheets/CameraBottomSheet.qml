// The sheet of a camera: its live picture under the header, and a button
// that lets the picture fill the sheet (with the camera's name and a back
// button over it). Nothing here reaches the central unit; the header's
// icon does nothing. A camera function without a camera configuration
// shows its header alone.
import QtQuick
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "cameraSheet"

    // Switched by the two buttons; each view shows its own video card.
    property bool fullScreen: false

    function toggleFullScreen() {
        fullScreen = !fullScreen;
    }

    headerIconActs: false
    headerAlwaysActive: true
    bodySpacing: 12
    bottomSpacing: 20
    implicitHeight: fullScreen && frame.sheet ? frame.sheet.height : 20 + header.implicitHeight + bodySpacing + normalView.implicitHeight + bottomSpacing
    header.visible: !fullScreen

    CameraSheetState {
        id: sheetState
        card: frame.card
    }

    Column {
        id: normalView
        width: parent.width
        visible: !frame.fullScreen && sheetState.hasCamera
        spacing: 0

        // A 16:9 picture between 8 px above and below.
        CameraCard {
            objectName: "cameraSheetVideoCard"
            camera: sheetState
            x: 20
            width: parent.width - 40
            height: Math.round(width * 9 / 16) + topPadding + bottomPadding
            topPadding: 8
            bottomPadding: 8
            rounded: true
        }

        RoundButton {
            objectName: "cameraSheetFullScreenButton"
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: String.fromCodePoint(59416)
            accessibleName: "Full screen"
            onClicked: frame.toggleFullScreen()
        }
    }

    // The full-screen view covers the whole sheet, header included.
    Rectangle {
        objectName: "cameraSheetFullScreen"
        parent: frame
        visible: frame.fullScreen
        anchors.fill: parent
        color: Theme.palette.colour(18)

        CameraCard {
            objectName: "cameraSheetFullScreenVideoCard"
            camera: sheetState
            anchors.fill: parent
            anchors.topMargin: 10
            visible: frame.fullScreen && sheetState.hasCamera
        }

        Text {
            objectName: "cameraSheetName"
            anchors.top: parent.top
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            // Clear of the back button on either side.
            anchors.leftMargin: 24 + backButton.width + 12
            anchors.rightMargin: 24 + backButton.width + 12
            horizontalAlignment: Text.AlignHCenter
            text: frame.card ? frame.card.state.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.bold.font
            // On the background colour round the picture: its own text colour.
            color: Theme.palette.colour(19)
        }

        RoundButton {
            id: backButton
            objectName: "cameraSheetBackButton"
            x: 24
            y: 16
            glyph: String.fromCodePoint(59455)
            accessibleName: "Back"
            onClicked: frame.toggleFullScreen()
        }
    }

    // The camera's live picture. Each view has its own: the hidden one
    // reads nothing.
    component CameraCard: Item {
        id: place

        required property CameraSheetState camera
        property real topPadding: 0
        property real bottomPadding: 0
        property bool rounded: false

        VideoCard {
            id: video
            y: place.topPadding
            width: place.width
            height: place.height - place.topPadding - place.bottomPadding
            url: place.camera.url
            cloudport: place.camera.cloudport
            videocodec: place.camera.videocodec
            username: place.camera.username
            password: place.camera.password
            publicIp: AppContext.cameras ? AppContext.cameras.publicIp : ""
        }

        CornerMask {
            anchors.fill: video
            visible: place.rounded
            radius: 20
            color: Theme.palette.colour(20)
        }
    }
}
