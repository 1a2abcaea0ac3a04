// One segment of an ActionBar: a glyph or a text on a coloured ground. The
// whole padded area is the tap target, and a tap counts in every state.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: item

    enum ActionBarItemState {
        Active,
        Inactive,
        Disabled
    }

    // An ActionBarItem.ActionBarItemState.
    property int itemState: ActionBarItem.Inactive
    // Draws the foreground see-through whatever the state says.
    property bool greyed: false
    // A glyph of the icon font, shown instead of the text when given.
    property string glyph
    // What the item does, for assistive technology; the text when not given.
    property string accessibleName
    // A colour replacing the state's foreground colour; none when undefined.
    property var foregroundColor
    // Set by the bar: the start corners, the end corners or both are round.
    property bool roundedStart: false
    property bool roundedEnd: false

    readonly property color backgroundColour: itemState === ActionBarItem.Active
                                              ? Theme.palette.primary
                                              : Theme.palette.surfaceVariant
    readonly property color foregroundColour: {
        if (greyed)
            return Theme.palette.translucent;
        if (foregroundColor !== undefined)
            return foregroundColor;
        switch (itemState) {
        case ActionBarItem.Active:
            return Theme.palette.onPrimary;
        case ActionBarItem.Inactive:
            return Theme.palette.primary;
        default:
            return Theme.palette.translucent;
        }
    }

    // Radius 60 at a round end, as far as the item's size allows.
    readonly property real cornerRadius: !roundedStart && !roundedEnd
                                         ? 0
                                         : Math.min(60, height / 2, roundedStart && roundedEnd ? width / 2 : width)

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName.length > 0 ? accessibleName : text

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: Content {
        glyph: item.glyph
        text: item.text
        color: item.foregroundColour
    }

    // Square, or round at one or both ends: a round box reaching past the
    // square end, cut off there.
    background: Item {
        clip: !(item.roundedStart && item.roundedEnd)

        Rectangle {
            objectName: "actionBarItemBackground"
            x: item.roundedStart ? 0 : -item.cornerRadius
            width: parent.width + (item.roundedStart === item.roundedEnd ? 0 : item.cornerRadius)
            height: parent.height
            radius: item.cornerRadius
            // Pressed: the ground takes a touch of the foreground.
            color: item.down ? Qt.tint(item.backgroundColour,
                                       Qt.rgba(item.foregroundColour.r, item.foregroundColour.g,
                                               item.foregroundColour.b, 0.12))
                             : item.backgroundColour

            Behavior on color {
                ColorAnimation {
                    duration: 200
                }
            }
        }
    }

    // The glyph when given, else the text when given, else an empty box.
    component Content: Item {
        id: content

        property string glyph
        property string text
        property color color

        implicitWidth: glyph.length > 0 ? Theme.length.iconSize : text.length > 0 ? label.implicitWidth : Theme.length.iconSize
        implicitHeight: glyph.length > 0 ? Theme.length.iconSize : text.length > 0 ? label.implicitHeight : Theme.length.iconSize

        IconGlyph {
            objectName: "actionBarItemIcon"
            anchors.centerIn: parent
            visible: content.glyph.length > 0
            text: content.glyph
            color: content.color
        }

        Text {
            id: label
            objectName: "actionBarItemText"
            anchors.centerIn: parent
            visible: content.glyph.length === 0 && content.text.length > 0
            text: content.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font: Theme.text.bold.font
            color: content.color
        }
    }
}
