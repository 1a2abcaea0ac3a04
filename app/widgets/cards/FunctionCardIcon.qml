// The round icon of a function card and of a sheet's header: 48 px across,
// coloured by whether the function is active. Its centre shows a progress
// indicator while loading, else the value text, else the chosen card icon,
// else the function's glyph.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: icon
    objectName: "functionCardIcon"

    property int category: FunctionCategory.UNKNOWN
    property int functionType: FunctionType.UNKNOWN
    property bool active: false
    property bool loading: false
    // A short value shown instead of a picture (a temperature, a reading).
    property bool hasIconText: false
    property string iconText
    // A KorvaneIcons code point.
    property int glyph: 0xe849
    // Relative to the card-icon folder; "" for none.
    property string customIconPath
    // Whether a tap does anything: the pointer and the press feedback say so.
    property bool tappable: true

    readonly property color backgroundColour: Theme.palette.colour(CardRules.iconBackground(category, functionType, active))
    readonly property color foregroundColour: Theme.palette.colour(CardRules.iconForeground(category, functionType, active))
    readonly property int content: CardRules.iconContent(loading, hasIconText, customIconPath.length > 0 && picture.drawn)

    implicitWidth: 48
    implicitHeight: 48
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button

    HoverHandler {
        enabled: icon.tappable
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        objectName: "functionCardIconCircle"
        radius: width / 2
        antialiasing: true
        color: icon.tappable && icon.down ? Qt.tint(icon.backgroundColour, Qt.rgba(icon.foregroundColour.r, icon.foregroundColour.g, icon.foregroundColour.b, 0.16)) : icon.backgroundColour
    }

    // A plain child rather than contentItem: the picture's id is read above.
    Item {
        anchors.fill: parent
        LoadingIndicator {
            objectName: "functionCardIconLoader"
            anchors.centerIn: parent
            visible: icon.content === CardIcon.FunctionCardIconContent.loader
            color: icon.foregroundColour
        }

        Text {
            objectName: "functionCardIconText"
            anchors.centerIn: parent
            width: parent.width - 4
            visible: icon.content === CardIcon.FunctionCardIconContent.text
            text: icon.iconText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
            color: icon.foregroundColour
        }

        CardIconPicture {
            id: picture
            objectName: "functionCardIconPicture"
            anchors.centerIn: parent
            width: Theme.length.iconSize
            height: Theme.length.iconSize
            visible: icon.content === CardIcon.FunctionCardIconContent.picture
            path: icon.customIconPath
            color: icon.foregroundColour
        }

        IconGlyph {
            objectName: "functionCardIconGlyph"
            anchors.centerIn: parent
            visible: icon.content === CardIcon.FunctionCardIconContent.glyph
            text: String.fromCodePoint(icon.glyph)
            color: icon.foregroundColour
        }
    }
}
