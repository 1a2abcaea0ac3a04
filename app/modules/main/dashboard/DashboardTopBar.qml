// The dashboard's top bar: the drawer button, the active location with its
// connection dot (a tap opens the menu of locations), and the button that
// opens the same menu when there is more than one location.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    id: bar
    objectName: "dashboardTopBar"

    required property DashboardBlocAdaptor bloc
    signal drawerRequested

    implicitHeight: 56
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

    // The toolkit's drawer button: three bars.
    AbstractButton {
        id: drawerButton
        objectName: "dashboardDrawerButton"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.length.iconButtonSize
        height: Theme.length.iconButtonSize
        hoverEnabled: true
        Accessible.name: "Menu"
        onClicked: bar.drawerRequested()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            antialiasing: true
            color: Theme.palette.onSurface
            opacity: drawerButton.down ? 0.12 : drawerButton.hovered ? 0.06 : 0
        }
        contentItem: Item {
            Column {
                anchors.centerIn: parent
                spacing: 4

                Repeater {
                    model: 3

                    Rectangle {
                        width: 18
                        height: 2
                        radius: 1
                        antialiasing: true
                        color: Theme.palette.onSurface
                    }
                }
            }
        }
    }

    AbstractButton {
        id: picker
        objectName: "dashboardLocationPicker"
        anchors.left: drawerButton.right
        anchors.right: menuButton.left
        anchors.verticalCenter: parent.verticalCenter
        height: parent.height
        hoverEnabled: true
        onClicked: menu.open()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: LocationInfo {
            name: bar.bloc.locationName
            statusColour: bar.bloc.statusColour
        }
    }

    Item {
        id: menuButton
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: bar.bloc.hasSeveralLocations ? Theme.length.iconButtonSize : 50
        height: Theme.length.iconButtonSize

        AbstractButton {
            id: openMenu
            objectName: "dashboardLocationMenuButton"
            anchors.fill: parent
            visible: bar.bloc.hasSeveralLocations
            hoverEnabled: true
            Accessible.name: "Locations"
            onClicked: menu.open()

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: Rectangle {
                radius: width / 2
                antialiasing: true
                color: Theme.palette.onSurface
                opacity: openMenu.down ? 0.12 : openMenu.hovered ? 0.06 : 0
            }
            contentItem: IconGlyph {
                text: "\ue85f"
                color: Theme.palette.onSurface
            }
        }
    }

    Menu {
        id: menu
        objectName: "dashboardLocationMenu"
        x: (bar.width - width) / 2
        y: bar.height - 20
        width: Math.min(bar.width - 32, 420)
        height: Math.min(implicitHeight, (bar.Window.window ? bar.Window.window.height : 786) / 1.3)
        padding: 8

        // A raised panel: two soft layers of shadow under it.
        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                anchors.topMargin: 0
                anchors.bottomMargin: -4
                radius: 10
                antialiasing: true
                color: Qt.rgba(0, 0, 0, Theme.dark ? 0.24 : 0.06)
            }
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: -2
                radius: 9
                antialiasing: true
                color: Qt.rgba(0, 0, 0, Theme.dark ? 0.3 : 0.1)
            }
            Rectangle {
                objectName: "dashboardLocationMenuPanel"
                anchors.fill: parent
                radius: 8
                antialiasing: true
                color: Theme.palette.surface
                border.width: 0.5
                border.color: Qt.rgba(0, 0, 0, 0.12)
            }
        }

        Repeater {
            model: bar.bloc.locations

            MenuItem {
                id: entry
                objectName: "dashboardLocationEntry"

                required property var locationId
                required property string name
                required property bool active

                height: 48
                hoverEnabled: true
                onTriggered: bar.bloc.locationPicked(locationId)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                background: Rectangle {
                    color: Theme.palette.onSurface
                    opacity: entry.down ? 0.12 : entry.hovered ? 0.06 : 0
                }
                contentItem: Text {
                    text: entry.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    font.weight: entry.active ? Font.DemiBold : Font.Normal
                    color: Theme.palette.onSurface
                }
            }
        }
    }
}
