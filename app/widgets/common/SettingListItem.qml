// A tappable row of a settings list: `leading` when given, else the glyph in
// the primary colour; the title and under it the subtitle when given; at the
// end the chevron.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: item
    objectName: "settingListItem"

    property string title
    property string subtitle
    // A glyph of the icon font, shown unless `leading` is given (`icon` is
    // the button's own picture).
    property string glyph
    property Item leading: null
    signal tap

    Accessible.name: title

    implicitWidth: 320
    implicitHeight: Math.max(48, topPadding + texts.implicitHeight + bottomPadding)
    topPadding: 12
    bottomPadding: 12
    leftPadding: Theme.length.rowMargin
    rightPadding: Theme.length.rowMargin

    onClicked: tap()

    onLeadingChanged: {
        if (leading)
            leading.parent = leadingBox;
    }

    Item {
        x: item.leftPadding
        y: item.topPadding
        width: item.availableWidth
        height: item.availableHeight

        Item {
            id: leadingBox
            objectName: "settingListItemLeading"
            anchors.verticalCenter: parent.verticalCenter
            width: item.leading ? item.leading.width : glyph.implicitWidth
            height: item.leading ? item.leading.height : glyph.implicitHeight

            IconGlyph {
                id: glyph
                objectName: "settingListItemIcon"
                visible: !item.leading
                size: Theme.length.rowIconSize
                text: item.glyph
                color: Theme.palette.primary
            }
        }

        Column {
            id: texts
            anchors.left: leadingBox.right
            anchors.leftMargin: Theme.length.wideGap
            anchors.right: chevron.left
            anchors.rightMargin: Theme.length.gap
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "settingListItemTitle"
                width: parent.width
                text: item.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.text.bold.font
                color: Theme.text.bold.color
            }

            Text {
                objectName: "settingListItemSubtitle"
                visible: item.subtitle.length > 0
                width: parent.width
                text: item.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.palette.onSurfaceVariant
            }
        }

        IconGlyph {
            id: chevron
            objectName: "settingListItemChevron"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.length.rowIconSize
            text: "\ue843"
            color: Theme.palette.primary
        }
    }

    background: TapFeedback {
        control: item
    }
}
