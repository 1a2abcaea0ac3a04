// One function as a card of its list: the round icon, then the name, the
// room and the status text; the error and lock badges over its top-left
// corner. The card only shows what it is given (a FunctionBlocAdaptor's
// `card`) and reports taps: `tapped` anywhere, `iconTapped` on the icon.
// A read-only function's icon takes taps and does nothing with them.
import QtQuick
import Fenwa

Item {
    id: card
    objectName: "functionCard"

    property functionCardInputs inputs
    // The cell width of the list.
    property real cellWidth: 184
    // The system's text scale; below 1 counts as 1.
    property real textScale: 1
    // Whether a long press picks the card up (a reorderable list's card).
    property bool holdable: false
    // The area that takes the card's presses; a picked-up card is dragged
    // through its drag target.
    readonly property alias pressArea: area

    signal tapped
    signal iconTapped
    // A holdable card was pressed for a while, then moved, then let go.
    signal held
    signal dragMoved
    signal dragEnded

    width: cellWidth
    implicitWidth: cellWidth
    implicitHeight: Math.max(CardRules.minimumHeight(cellWidth, textScale), row.implicitHeight + 2 * (4 + 8))
    height: implicitHeight

    // The card, 4 px inside the cell, with a faint shadow under it.
    Rectangle {
        anchors.fill: surface
        anchors.topMargin: 0.5
        anchors.bottomMargin: -0.5
        radius: surface.radius
        antialiasing: true
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.3 : 0.12)
    }

    Rectangle {
        id: surface
        objectName: "functionCardSurface"
        anchors.fill: parent
        anchors.margins: 4
        radius: 12
        antialiasing: true
        color: area.containsMouse && !area.pressed ? Qt.tint(Theme.palette.colour(31), Qt.rgba(Theme.palette.colour(21).r, Theme.palette.colour(21).g, Theme.palette.colour(21).b, 0.04)) : area.pressed ? Qt.tint(Theme.palette.colour(31), Qt.rgba(Theme.palette.colour(21).r, Theme.palette.colour(21).g, Theme.palette.colour(21).b, 0.1)) : Theme.palette.colour(31)
    }

    MouseArea {
        id: area
        objectName: "functionCardArea"
        anchors.fill: surface
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        pressAndHoldInterval: 500
        onClicked: card.tapped()
        onPressAndHold: mouse => {
            // A long press on a card that cannot be picked up is still a tap.
            mouse.accepted = card.holdable;
            if (card.holdable)
                card.held();
        }
        onPositionChanged: card.dragMoved()
        onReleased: card.dragEnded()
        onCanceled: card.dragEnded()
    }

    Row {
        id: row
        anchors.left: surface.left
        anchors.right: surface.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: surface.verticalCenter
        spacing: 8

        FunctionCardIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            category: card.inputs.category
            functionType: card.inputs.functionType
            active: card.inputs.active
            loading: card.inputs.loading
            hasIconText: card.inputs.hasIconText
            iconText: card.inputs.iconText
            glyph: card.inputs.icon
            customIconPath: card.inputs.customIconPath
            tappable: !card.inputs.readOnly
            Accessible.name: card.inputs.name
            // What the card says of the function's state, for a reader of
            // the screen: the icon stands for the whole card.
            Accessible.description: card.inputs.statusText
            onClicked: {
                if (!card.inputs.readOnly)
                    card.iconTapped();
            }
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - icon.width - row.spacing

            Text {
                objectName: "functionCardName"
                width: parent.width
                text: card.inputs.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.palette.colour(21)
            }

            Text {
                objectName: "functionCardRoom"
                visible: text.length > 0
                width: parent.width
                text: card.inputs.room
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: Theme.palette.colour(23)
            }

            Text {
                objectName: "functionCardStatus"
                visible: text.length > 0
                width: parent.width
                text: card.inputs.statusText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: Theme.palette.colour(23)
            }

            Item {
                visible: strip.visible
                width: 1
                height: 8
            }

            Rectangle {
                id: strip
                objectName: "functionCardRgbStrip"
                visible: card.inputs.hasRgb
                width: parent.width
                height: 5
                color: card.inputs.rgb
            }
        }
    }

    Badge {
        objectName: "functionCardErrorBadge"
        visible: card.inputs.errorCode !== 0
        color: Theme.palette.colour(32)
        glyph: "\ue807"
        glyphColour: "white"
    }

    Badge {
        objectName: "functionCardLockBadge"
        visible: card.inputs.passwordProtected
        color: Theme.palette.colour(CardRules.lockBadgeColour(card.inputs.unlocked))
        glyph: "\ue802"
        glyphColour: Qt.rgba(0, 0, 0, 179 / 255)
    }

    component Badge: Rectangle {
        id: badge

        property string glyph
        property color glyphColour

        x: 12
        y: 12
        width: 16
        height: 16
        radius: 8
        antialiasing: true

        IconGlyph {
            anchors.centerIn: parent
            size: 16
            text: badge.glyph
            color: badge.glyphColour
        }
    }
}
