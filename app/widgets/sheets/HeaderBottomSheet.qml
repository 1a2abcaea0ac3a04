// The first row of every function sheet: the function's round icon (the
// quick action, through the PIN code of the function's group), its name and
// room, and at the right the error badge (with the device's error dialog),
// the card settings button and the favourite star.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: header
    objectName: "sheetHeader"

    property FunctionBlocAdaptor card: null
    // False for the read-only sheet: its icon does nothing.
    property bool iconActs: true
    // The camera sheet's look: the icon drawn active and never loading.
    property bool alwaysActive: false

    readonly property int functionId: card ? card.functionId : 0
    readonly property bool favourite: functionId !== 0 && AppContext.appBloc.state.isFavorite(functionId)
    readonly property color actionColour: favourite ? Theme.palette.primary : Theme.palette.onSurface

    implicitHeight: 48

    FunctionCardIcon {
        id: icon
        objectName: "sheetHeaderIcon"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        category: header.card ? header.card.state.category : FunctionCategory.UNKNOWN
        functionType: header.card ? header.card.card.functionType : FunctionType.UNKNOWN
        active: header.alwaysActive || (header.card ? header.card.state.active : false)
        loading: !header.alwaysActive && (header.card ? header.card.state.loading : false)
        glyph: header.card ? header.card.state.icon : 0xe849
        customIconPath: header.card ? header.card.state.customIconPath : ""
        tappable: header.iconActs
        Accessible.name: name.text
        onClicked: {
            if (header.iconActs && header.card)
                header.card.sheetIconTapped(icon);
        }
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: name
            objectName: "sheetHeaderName"
            width: parent.width
            text: header.card ? header.card.state.name : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.palette.onSurface
        }

        Text {
            objectName: "sheetHeaderRoom"
            width: parent.width
            text: header.card ? header.card.state.function.room : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: 14
            color: Theme.palette.onSurfaceVariant
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter

        HeaderButton {
            objectName: "sheetHeaderErrorBadge"
            visible: header.card !== null && header.card.card.errorCode !== 0
            accessibleName: qsTrId("reportErrorDialogTitle")
            onClicked: errorDialog.open()

            Rectangle {
                anchors.centerIn: parent
                width: 16
                height: 16
                radius: 8
                antialiasing: true
                color: Theme.palette.red

                IconGlyph {
                    anchors.centerIn: parent
                    size: 16
                    text: "\ue807"
                    color: "white"
                }
            }
        }

        HeaderButton {
            objectName: "sheetHeaderSettings"
            accessibleName: qsTrId("cardSettingsTitle")
            onClicked: AppContext.navigator.push("/cardSettings", {
                functionId: header.functionId
            })

            IconGlyph {
                anchors.centerIn: parent
                size: 24
                text: "\ue839"
                color: header.actionColour
            }
        }

        HeaderButton {
            objectName: "sheetHeaderFavourite"
            accessibleName: "Favourite"
            onClicked: AppContext.sheets.favoriteTapped(header.functionId)

            IconGlyph {
                anchors.centerIn: parent
                size: 20
                text: header.favourite ? "\ue829" : "\ue82b"
                color: header.actionColour
            }
        }
    }

    ReportErrorDialog {
        id: errorDialog
        errorCode: header.card ? header.card.card.errorCode : 0
    }

    // A 48 px square tap area with hover and press feedback.
    component HeaderButton: AbstractButton {
        id: button

        property string accessibleName

        width: 48
        height: 48
        focusPolicy: Qt.NoFocus
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            antialiasing: true
            color: Theme.palette.onSurface
            opacity: button.down ? 0.12 : button.hovered ? 0.06 : 0
        }
    }
}
