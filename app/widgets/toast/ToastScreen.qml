// The page frame of the pages that show toasts: the page's body is a toast
// layer around the content. The page shrinks above an on-screen keyboard, and
// a horizontal drag on it is taken and ignored.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Page {
    id: screen
    objectName: "toastScreen"

    default property alias content: safeArea.data
    readonly property alias toastProvider: provider

    background: Rectangle {
        color: Theme.palette.background
    }
    // Zero while no on-screen keyboard is open.
    bottomPadding: (Qt.inputMethod as InputMethod).keyboardRectangle.height

    contentData: ToastProvider {
        id: provider
        anchors.fill: parent

        Item {
            id: safeArea
            anchors.fill: parent

            DragHandler {
                target: null
                yAxis.enabled: false
            }
        }
    }
}
