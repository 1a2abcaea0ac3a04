// A row of the locations list: the kind of the location (house: reached
// directly, cloud: through the cloud), in the primary colour when it is the
// active one; its display name; an edit button.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: item
    objectName: "locationListItem"

    // A LocationListEntry (LocationListEntry::from a Location).
    property var location
    property bool isActive: false
    // What the edit button does, for assistive technology (it shows only a glyph).
    property string editName
    signal edit

    readonly property bool local: location ? location.local : true

    implicitWidth: 320
    implicitHeight: Math.max(48, name.implicitHeight + 16)

    IconGlyph {
        id: kind
        objectName: "locationListItemIcon"
        anchors.left: parent.left
        anchors.leftMargin: Theme.length.rowMargin
        anchors.verticalCenter: parent.verticalCenter
        size: Theme.length.rowIconSize
        text: item.local ? "\ue847" : "\ue815"
        color: item.isActive ? Theme.palette.primary : Theme.palette.outline
    }

    Text {
        id: name
        objectName: "locationListItemName"
        anchors.left: kind.right
        anchors.leftMargin: Theme.length.gap
        anchors.right: editButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: item.location ? item.location.name : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.text.bold.font
        color: Theme.text.bold.color
    }

    AbstractButton {
        id: editButton
        objectName: "locationListItemEdit"
        Accessible.role: Accessible.Button
        Accessible.name: item.editName
        anchors.right: parent.right
        // The glyph, inside the button's padding, ends a row margin from the edge.
        anchors.rightMargin: Theme.length.rowMargin - Theme.length.iconButtonPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Theme.length.rowIconSize + 2 * Theme.length.iconButtonPadding
        implicitHeight: Theme.length.rowIconSize + 2 * Theme.length.iconButtonPadding
        padding: Theme.length.iconButtonPadding

        onClicked: {
            item.edit();
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        contentItem: IconGlyph {
            size: Theme.length.rowIconSize
            text: "\ue824"
            color: Theme.palette.onSurface
        }

        background: Rectangle {
            radius: width / 2
            color: Theme.palette.onSurface
            opacity: editButton.down ? 0.12 : editButton.hovered ? 0.06 : 0
        }
    }
}
