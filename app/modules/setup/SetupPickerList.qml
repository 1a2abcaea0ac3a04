// A card with the scrolling list of a picker's entries: one line each, the
// selected entry drawn in its own colour. The model gives every row its
// `name` and its `colourPosition` in the palette; a tap calls tapped(row).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    id: card
    objectName: "setupPickerCard"

    property alias model: list.model
    readonly property alias list: list

    signal tapped(int row)

    radius: 12
    antialiasing: true
    color: Theme.palette.colour(20)
    border.width: 1
    border.color: Theme.palette.colour(22)
    clip: true

    ListView {
        id: list
        objectName: "setupPickerList"
        anchors.fill: parent
        anchors.margins: 6
        clip: true
        spacing: 2
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: AbstractButton {
            id: row
            objectName: "setupPickerRow"

            required property int index
            required property string name
            required property int colourPosition

            width: ListView.view.width
            height: 48
            text: name
            Accessible.name: name

            onClicked: card.tapped(index)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: Rectangle {
                objectName: "setupPickerRowBackground"
                radius: 8
                antialiasing: true
                color: Theme.palette.colour(row.colourPosition)

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    antialiasing: true
                    color: Theme.palette.onSurface
                    opacity: row.down ? 0.08 : row.hovered ? 0.04 : 0
                }
            }

            contentItem: Text {
                leftPadding: 12
                rightPadding: 12
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                verticalAlignment: Text.AlignVCenter
                font: Theme.text.regularLarge.font
                color: Theme.palette.onSurface
            }
        }
    }
}
