// A confirmation popup: the title, the message when there is one, and the
// actions: the second button (only with its text), then the main one. The
// buttons do not close the popup; their callbacks decide.
import QtQuick
import Fenwa

AppDialog {
    id: popup
    objectName: "customPopup"

    property string message
    property string mainButtonText
    signal main
    property string secondButtonText
    signal second

    header: Text {
        objectName: "customPopupTitle"
        leftPadding: Theme.length.dialogPadding
        rightPadding: Theme.length.dialogPadding
        topPadding: Theme.length.dialogPadding
        text: popup.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.palette.onSurface
    }

    topPadding: message.length > 0 ? 16 : 0
    bottomPadding: message.length > 0 ? 8 : 0

    contentItem: Message {
        text: popup.message
    }

    // The message; no room at all without one.
    component Message: Item {
        id: box

        property string text

        implicitHeight: text.length > 0 ? label.implicitHeight : 0

        Text {
            id: label
            objectName: "customPopupMessage"
            visible: box.text.length > 0
            width: box.width
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.text.variantLarge.font
            color: Theme.text.variantLarge.color
        }
    }

    footer: Item {
        implicitHeight: actions.implicitHeight + 16

        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.length.gap

            FlatTextButton {
                objectName: "customPopupSecondButton"
                visible: popup.secondButtonText.length > 0
                text: popup.secondButtonText
                textColor: Theme.palette.onSurfaceVariant
                onClicked: popup.second()
            }

            FlatTextButton {
                objectName: "customPopupMainButton"
                text: popup.mainButtonText
                onClicked: popup.main()
            }
        }
    }
}
