// The page frame of the pages that show toasts: the page's body is a toast
// layer around the safe area holding the content. Otherwise the same frame
// as Screen: it shrinks above an on-screen keyboard, and a horizontal drag on
// it is taken and ignored.
import QtQuick
import Fenwa

ScreenFrame {
    id: screen
    objectName: "toastScreen"

    default property alias content: safeArea.data
    readonly property alias toastProvider: provider

    contentData: ToastProvider {
        id: provider
        anchors.fill: parent

        SafeArea {
            id: safeArea
            anchors.fill: parent
        }
    }
}
