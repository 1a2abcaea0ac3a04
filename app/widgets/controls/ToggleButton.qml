// An off/on switch made of two segments, "OFF" and "ON". A tap shows its
// side at once and then reports it, also when it was already shown.
import QtQuick
import Fenwa

ActionBar {
    id: toggle

    // The owner's value; shown again whenever the owner sets it.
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
