// The shell's bottom bar: one icon button per tab, the active one in the
// primary colour under a 60 x 4 bar, the others in the inverse primary.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    id: bar
    objectName: "mainNavigationBar"

    required property MainBlocAdaptor shell

    implicitHeight: 60
    color: Theme.palette.surface

    // Elevation 1: a thin shadow above the bar.
    Rectangle {
        anchors.bottom: parent.top
        width: parent.width
        height: 2
        gradient: Gradient {
            GradientStop {
                position: 0
                color: "transparent"
            }
            GradientStop {
                position: 1
                color: Qt.rgba(0, 0, 0, 0.12)
            }
        }
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.shell.tabGlyphs

            AbstractButton {
                id: item
                objectName: "mainTab" + index

                required property int index
                required property string modelData
                readonly property bool active: bar.shell.activeTab === index

                width: bar.width / bar.shell.tabGlyphs.length
                height: bar.height
                hoverEnabled: true
                Accessible.name: bar.shell.tabNames[index]
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                onClicked: bar.shell.tabChanged(index)

                background: Item {
                    Rectangle {
                        objectName: "mainTabIndicator"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 60
                        height: 4
                        radius: 14
                        antialiasing: true
                        color: item.active ? Theme.palette.primary : "transparent"
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: Theme.length.iconButtonSize
                        height: Theme.length.iconButtonSize
                        radius: width / 2
                        antialiasing: true
                        color: Theme.palette.onSurface
                        opacity: item.down ? 0.12 : item.hovered ? 0.06 : 0
                    }
                }
                contentItem: IconGlyph {
                    objectName: "mainTabIcon"
                    text: item.modelData
                    color: item.active ? Theme.palette.primary : Theme.palette.inversePrimary
                }
            }
        }
    }
}
