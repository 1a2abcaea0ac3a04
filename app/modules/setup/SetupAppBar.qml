// The bar at the top of the setup screens that can go back: a back button
// at its start. The setup screens may be the first route (after Add another
// of a local setup, or a sign-in opened on its own), so back falls back to
// the welcome screen when there is nothing to pop to.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: bar
    objectName: "setupAppBar"

    // Set to false where the toolkit's plain back is wanted: only a pop, and
    // only while there is something to pop to.
    property bool fallBackToWelcome: true

    implicitHeight: 56
    implicitWidth: 320

    AbstractButton {
        id: back
        objectName: "setupBackButton"
        visible: bar.fallBackToWelcome || AppContext.navigator.depth > 1
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.length.iconButtonSize
        height: Theme.length.iconButtonSize
        Accessible.name: "Back"

        onClicked: {
            if (bar.fallBackToWelcome)
                AppContext.navigator.popOrReplace("/welcome");
            else
                AppContext.navigator.pop();
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            antialiasing: true
            color: Theme.palette.onBackground
            opacity: back.down ? 0.12 : back.hovered ? 0.06 : 0
        }

        contentItem: IconGlyph {
            text: "\ue83f"
            size: Theme.length.iconSize
            color: Theme.palette.onBackground
        }
    }
}
