// Screen variant for pages that can display toasts: the content sits in the
// safe area inside a toast layer. Apart from that it behaves like Screen,
// making room for an on-screen keyboard and swallowing horizontal drags so
// they do nothing.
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
