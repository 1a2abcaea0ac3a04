// The page frame of a page without toasts: the page's body is the safe area
// holding the content (see ScreenFrame and SafeArea). ToastScreen is the same
// frame with the toast layer between the page and the safe area.
import QtQuick
import Fenwa

ScreenFrame {
    id: screen
    objectName: "screen"

    default property alias content: safeArea.data

    contentData: SafeArea {
        id: safeArea
        anchors.fill: parent
    }
}
