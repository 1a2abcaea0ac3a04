// The room-section filter list over the tabs: a card with one 56 px row per
// section, the chosen one filled in the primary colour. It fades and grows
// in over 100 ms and scrolls when its rows do not fit.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: list
    objectName: "mainFilterList"

    required property MainBlocAdaptor shell
    property bool shown: false
    // The card never grows past this; its rows scroll inside.
    property real maximumHeight: 400

    readonly property real rowHeight: 56

    height: Math.min(rows.contentHeight, maximumHeight)
    visible: opacity > 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0
    transformOrigin: Item.BottomRight

    Behavior on opacity {
        NumberAnimation {
            duration: 100
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: 100
        }
    }

    Rectangle {
        y: 1
        width: parent.width
        height: parent.height
        radius: 20
        antialiasing: true
        color: "black"
        opacity: 0.14
    }

    Rectangle {
        id: card
        objectName: "mainFilterCard"
        anchors.fill: parent
        radius: 20
        antialiasing: true
        color: Theme.palette.colour(22)
        clip: true

        ListView {
            id: rows
            objectName: "mainFilterRows"
            anchors.fill: parent
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: list.shell.sections
            ScrollBar.vertical: ScrollBar {
                policy: rows.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
            }

            delegate: AbstractButton {
                id: row
                objectName: "mainFilterRow"

                required property int index
                required property string sectionId
                required property string name
                required property bool selected

                width: rows.width
                height: list.rowHeight
                hoverEnabled: true
                onClicked: list.shell.sectionPicked(sectionId)

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                background: Item {
                    Rectangle {
                        anchors.fill: parent
                        color: row.selected ? Theme.palette.colour(1) : "transparent"
                    }
                    TapFeedback {
                        anchors.fill: parent
                        control: row
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        visible: row.index === 0
                        color: Theme.palette.colour(23)
                    }
                }
                contentItem: Text {
                    leftPadding: 24
                    rightPadding: 24
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    color: row.selected ? Theme.palette.colour(3) : Theme.palette.colour(21)
                }
            }
        }
    }
}
