// The cameras edge to edge: a swipeable page per camera with its name over
// the picture, the close button at the top left and the previous and next
// buttons at the sides. Opened with the position of the camera to show first.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Page {
    id: screen
    objectName: "cameraFullScreen"

    readonly property CamerasModel model: AppContext.cameras
    readonly property var routeArguments: AppContext.navigator.arguments()

    background: Rectangle {
        color: Theme.palette.colour(18)
    }

    CameraCarousel {
        id: carousel
    }

    Component.onCompleted: {
        carousel.count = view.count;
        carousel.index = screen.routeArguments && screen.routeArguments.index !== undefined ? screen.routeArguments.index : 0;
        view.setCurrentIndex(carousel.index);
    }

    Connections {
        target: view

        function onCountChanged() {
            carousel.count = view.count;
        }
        function onCurrentIndexChanged() {
            carousel.index = view.currentIndex;
        }
    }

    Connections {
        target: carousel

        function onIndexChanged() {
            if (view.currentIndex !== carousel.index)
                view.setCurrentIndex(carousel.index);
        }
    }

    SwipeView {
        id: view
        objectName: "cameraFullScreenPages"
        anchors.fill: parent

        Repeater {
            model: screen.model

            Item {
                id: page

                required property string name
                required property string url
                required property int cloudport
                required property int videocodec
                required property string username
                required property string password

                ZoomArea {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * 16 / 9)
                    height: width * 9 / 16

                    VideoCard {
                        anchors.fill: parent
                        url: page.url
                        cloudport: page.cloudport
                        videocodec: page.videocodec
                        username: page.username
                        password: page.password
                        publicIp: AppContext.connectionBloc.state.publicIp
                    }
                }

                Text {
                    objectName: "cameraFullScreenName"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 24
                    y: 16
                    text: page.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.palette.colour(21)
                }
            }
        }
    }

    VideoCarrouselButton {
        objectName: "cameraFullScreenClose"
        x: 40
        y: 40
        icon: "\ue85e"
        accessibleName: "Close"
        onTap: AppContext.navigator.pop()
    }

    VideoCarrouselButton {
        objectName: "cameraFullScreenNext"
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        opacity: carousel.canGoNext ? 1 : 0.4
        icon: "\ue843"
        accessibleName: "Next camera"
        onTap: carousel.next()
    }

    VideoCarrouselButton {
        objectName: "cameraFullScreenPrevious"
        x: 40
        anchors.verticalCenter: parent.verticalCenter
        opacity: carousel.canGoPrevious ? 1 : 0.4
        icon: "\ue83f"
        accessibleName: "Previous camera"
        onTap: carousel.previous()
    }
}
