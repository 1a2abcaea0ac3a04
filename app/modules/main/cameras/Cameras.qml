// The cameras tab: one tab per camera of the active location, each page
// with the camera's live picture and the button that opens the full screen.
// Every page stays alive while another is shown; a tab reset returns to the
// first camera.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Fenwa

Item {
    id: cameras
    objectName: "cameras"

    required property MainBlocAdaptor shell
    readonly property CamerasModel model: AppContext.cameras
    readonly property alias currentIndex: tabBar.currentIndex

    Rectangle {
        id: bar
        objectName: "camerasBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56
        color: Theme.palette.surface
        z: 1

        // Elevation 1 with a black shadow.
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 3
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.16)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }

        TabBar {
            id: tabBar
            objectName: "camerasTabs"
            anchors.fill: parent
            contentHeight: height
            background: null

            Repeater {
                model: cameras.model

                TabButton {
                    id: tab

                    required property string name

                    width: implicitWidth
                    height: bar.height
                    leftPadding: 20
                    rightPadding: 20
                    hoverEnabled: true

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }

                    contentItem: Text {
                        text: tab.name
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: tab.checked ? Theme.palette.primary : Theme.palette.onSurfaceVariant
                    }
                    background: Item {
                        Rectangle {
                            anchors.fill: parent
                            color: Theme.palette.onSurface
                            opacity: tab.down ? 0.12 : tab.hovered ? 0.04 : 0
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 2
                            color: tab.checked ? Theme.palette.primary : "transparent"
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: cameras.shell

        function onResetCameras() {
            tabBar.currentIndex = 0;
        }
    }

    StackLayout {
        id: pages
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        currentIndex: tabBar.currentIndex

        Repeater {
            model: cameras.model

            Item {
                id: page
                objectName: "cameraPage"

                required property int index
                required property string url
                required property int cloudport
                required property int videocodec
                required property string username
                required property string password

                Item {
                    id: frame
                    x: 20
                    y: 8
                    width: page.width - 40
                    height: Math.min(width * 9 / 16, page.height - 16 - fullScreen.height - 16)

                    ZoomArea {
                        anchors.fill: parent

                        VideoCard {
                            anchors.fill: parent
                            url: page.url
                            cloudport: page.cloudport
                            videocodec: page.videocodec
                            username: page.username
                            password: page.password
                            publicIp: cameras.model ? cameras.model.publicIp : ""
                        }
                    }

                    RoundedCorners {
                        anchors.fill: parent
                        radius: 20
                        color: Theme.palette.background
                    }
                }

                RoundButton {
                    id: fullScreen
                    objectName: "cameraFullScreenButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: frame.bottom
                    anchors.topMargin: 8
                    glyph: "\ue818"
                    accessibleName: "Full screen"
                    onClicked: AppContext.navigator.push("/cameraFullscreen", {
                        index: page.index
                    })

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }
}
