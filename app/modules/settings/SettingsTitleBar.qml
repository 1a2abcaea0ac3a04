// The title bar of the locations, settings and about screens: a glyph
// button at the start, the title (centred, or after the button) and, when
// `actionText` is given, a text button at the end.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: bar
    objectName: "settingsTitleBar"

    property string title
    property bool centred: false
    // The start button's glyph (U+E83F: back, U+E85E: close).
    property string leadingGlyph: "\ue83f"
    property string leadingName: "Back"
    property string actionText
    signal leading
    signal action

    implicitWidth: 320
    implicitHeight: 56

    AbstractButton {
        id: lead
        objectName: "settingsTitleBarLeading"
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.length.iconButtonSize
        height: Theme.length.iconButtonSize
        Accessible.role: Accessible.Button
        Accessible.name: bar.leadingName

        onClicked: bar.leading()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            antialiasing: true
            color: Theme.palette.onBackground
            opacity: lead.down ? 0.12 : lead.hovered ? 0.06 : 0
        }

        contentItem: IconGlyph {
            text: bar.leadingGlyph
            size: Theme.length.iconSize
            color: Theme.palette.onBackground
        }
    }

    Text {
        objectName: "settingsTitleBarTitle"
        anchors.verticalCenter: parent.verticalCenter
        x: bar.centred ? (bar.width - width) / 2 : lead.x + lead.width + 12
        width: Math.min(implicitWidth, bar.width - 2 * (lead.x + lead.width + 12) - (actionButton.visible ? actionButton.width : 0))
        text: bar.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.palette.onBackground
    }

    FlatTextButton {
        id: actionButton
        objectName: "settingsTitleBarAction"
        visible: bar.actionText.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: bar.actionText
        textColor: Theme.palette.primary
        onClicked: bar.action()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
