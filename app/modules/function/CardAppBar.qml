// The app bar of the card screens: a leading glyph button, two centred
// title lines and, optionally, a trailing text button.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    id: bar

    property string title
    property string subtitle
    // A KorvaneIcons glyph.
    property string leadingGlyph: "\ue83f"
    property string leadingName: "Back"
    property string actionText
    property bool actionEnabled: true

    signal leadingClicked
    signal actionClicked

    implicitHeight: 64
    color: Theme.palette.surface

    // Elevation 1.
    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: 2
        gradient: Gradient {
            GradientStop {
                position: 0
                color: Qt.rgba(0, 0, 0, 0.12)
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }
    }

    AbstractButton {
        id: leading
        objectName: "cardAppBarLeading"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        focusPolicy: Qt.NoFocus
        Accessible.role: Accessible.Button
        Accessible.name: bar.leadingName
        onClicked: bar.leadingClicked()

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            color: Theme.palette.onSurface
            opacity: leading.down ? 0.12 : leading.hovered ? 0.06 : 0
        }

        contentItem: IconGlyph {
            text: bar.leadingGlyph
            color: Theme.palette.onSurface
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * 140

        Text {
            objectName: "cardAppBarTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: bar.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.palette.onSurface
        }

        Text {
            objectName: "cardAppBarSubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: bar.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.palette.onSurfaceVariant
        }
    }

    FlatTextButton {
        objectName: "cardAppBarAction"
        visible: bar.actionText.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: bar.actionText
        textColor: bar.actionEnabled ? Theme.palette.primary : Theme.palette.translucent
        onClicked: bar.actionClicked()
    }
}
