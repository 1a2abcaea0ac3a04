// An off/on switch made of two segments, "OFF" and "ON". A tap shows its
// side at once and then reports it, also when it was already shown.
import QtQuick
import Fenwa

ActionBar {
    id: toggle

    // The owner's value, shown again every time the owner sets it, also to
    // the same value: a var property announces every assignment, so an owner
    // binding that is evaluated again (a redraw) brings the owner's value
    // back after a tap that the owner has not taken up.
    property var value: false
    // The value on screen.
    property bool shownValue: false
    property string offText: "OFF"
    property string onText: "ON"

    signal changed(bool value)

    onValueChanged: shownValue = !!value
    Component.onCompleted: shownValue = !!value

    function choose(on: bool) {
        shownValue = on;
        changed(on);
    }

    ActionBarItem {
        objectName: "toggleOff"
        text: toggle.offText
        itemState: toggle.shownValue ? ActionBarItem.Inactive : ActionBarItem.Active
        verticalPadding: 10
        horizontalPadding: 18
        onClicked: toggle.choose(false)
    }

    ActionBarItem {
        objectName: "toggleOn"
        text: toggle.onText
        itemState: toggle.shownValue ? ActionBarItem.Active : ActionBarItem.Inactive
        verticalPadding: 10
        horizontalPadding: 18
        onClicked: toggle.choose(true)
    }
}
