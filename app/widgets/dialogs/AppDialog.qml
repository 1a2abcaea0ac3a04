// The frame of the application's modal dialogs: a title (`title`, 18 px,
// weight 600, unless `header` is replaced), the content and the
// actions (by default one centred "OK" that closes the dialog). Open it with
// open(); a tap outside it or Escape closes it too. It never grows beyond
// the window: longer content scrolls inside while the actions stay in view.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Fenwa

Dialog {
    id: dialog

    // The centred "OK" button; `footer` replaces it.
    readonly property string okText: "OK"

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 48, 560) : 320
    height: parent ? Math.min(implicitHeight, parent.height - 48) : implicitHeight
    padding: Theme.length.dialogPadding
    topPadding: 16
    bottomPadding: 8

    T.Overlay.modal: Rectangle {
        color: "#8a000000"
    }

    background: Rectangle {
        objectName: "dialogBackground"
        radius: 28
        color: Theme.palette.surface
    }

    header: Text {
        objectName: "dialogTitle"
        visible: text.length > 0
        leftPadding: Theme.length.dialogPadding
        rightPadding: Theme.length.dialogPadding
        topPadding: Theme.length.dialogPadding
        text: dialog.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.text.title.font
        color: Theme.text.title.color
    }

    footer: Item {
        implicitHeight: ok.implicitHeight + 16

        FlatTextButton {
            id: ok
            objectName: "dialogOkButton"
            anchors.centerIn: parent
            text: dialog.okText
            onClicked: dialog.close()
        }
    }
}
