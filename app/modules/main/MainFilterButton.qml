// The small floating button that opens and closes the room-section filter
// list: palette colour 22 with the glyph in colour 23, lifted slightly.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: button
    objectName: "mainFilterButton"

    property string glyph
    signal tap

    implicitWidth: 40
    implicitHeight: 40
    hoverEnabled: true
    property string accessibleName: "Room sections"
    Accessible.name: accessibleName
    onClicked: tap()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Item {
        Rectangle {
            y: 1
            width: parent.width
            height: parent.height
            radius: 12
            antialiasing: true
            color: "black"
            opacity: 0.14
        }
        Rectangle {
            objectName: "mainFilterButtonBackground"
            anchors.fill: parent
            radius: 12
            antialiasing: true
            color: button.down ? Qt.darker(Theme.palette.colour(22), 1.08)
                               : button.hovered ? Qt.darker(Theme.palette.colour(22), 1.04) : Theme.palette.colour(22)
        }
    }
    contentItem: IconGlyph {
        objectName: "mainFilterButtonIcon"
        text: button.glyph
        color: Theme.palette.colour(23)
    }
}
