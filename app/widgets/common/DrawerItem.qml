// A row of the drawer: the glyph in the primary colour, the title; the whole
// row is tappable.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: item
    objectName: "drawerItem"

    property string title
    // A glyph of the icon font (`icon` is the button's own picture).
    property string glyph
    signal tap

    Accessible.name: title

    leftPadding: 24
    rightPadding: 24
    topPadding: 8
    bottomPadding: 8
    implicitWidth: leftPadding + 28 + titleLabel.implicitWidth + rightPadding
    implicitHeight: topPadding + Math.max(20, titleLabel.implicitHeight) + bottomPadding

    onClicked: tap()

    Row {
        id: row
        x: item.leftPadding
        y: item.topPadding
        width: item.availableWidth
        height: item.availableHeight
        spacing: Theme.length.gap

        IconGlyph {
            objectName: "drawerItemIcon"
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.length.rowIconSize
            text: item.glyph
            color: Theme.palette.primary
        }

        Text {
            id: titleLabel
            objectName: "drawerItemTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: item.availableWidth - 28
            text: item.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.text.semiBold.font
            color: Theme.text.semiBold.color
        }
    }

    background: TapFeedback {
        control: item
    }
}
