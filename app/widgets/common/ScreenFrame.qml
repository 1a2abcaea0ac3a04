// What every page frame shares (Screen, ToastScreen): a page in the
// background colour that shrinks above an on-screen keyboard. The frames put
// their layers in `contentData`.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Page {
    background: Rectangle {
        color: Theme.palette.background
    }
    // Zero while no on-screen keyboard is open.
    bottomPadding: OnScreenKeyboard.height
}
