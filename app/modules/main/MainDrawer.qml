// The shell's drawer: the account row, then the locations and settings
// entries, a divider and the about entry. Each entry opens its page over
// the shell.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Drawer {
    id: drawer
    objectName: "mainDrawer"

    required property MainBlocAdaptor shell
    signal logoutRequested

    edge: Qt.LeftEdge
    width: 304
    height: parent ? parent.height : 0

    background: Rectangle {
        color: Theme.palette.surface
    }

    // Whatever opens a page over the shell (an entry, the account row's
    // "Login") leaves the drawer closed behind it.
    Connections {
        target: AppContext.navigator

        function onStackChanged() {
            drawer.close();
        }
    }

    function openRoute(route: string) {
        close();
        AppContext.navigator.push(route);
    }

    Column {
        anchors.fill: parent
        topPadding: 40

        AccountListItem {
            objectName: "drawerAccount"
            width: parent.width
            hasAccount: drawer.shell.hasAccountEmail
            email: drawer.shell.accountEmail
            firstName: drawer.shell.accountFirstName
            onLogout: {
                drawer.close();
                drawer.logoutRequested();
            }
        }
        Divider {}
        DrawerItem {
            objectName: "drawerLocations"
            width: parent.width
            title: qsTrId("locationDrawerTitle")
            glyph: "\ue847"
            onTap: drawer.openRoute("/locations")
        }
        DrawerItem {
            objectName: "drawerSettings"
            width: parent.width
            title: qsTrId("appSettingsDrawerTitle")
            glyph: "\ue839"
            onTap: drawer.openRoute("/settings")
        }
        Divider {}
        DrawerItem {
            objectName: "drawerAbout"
            width: parent.width
            title: qsTrId("aboutDrawerTitle")
            glyph: "\ue849"
            onTap: drawer.openRoute("/about")
        }
    }

    component Divider: Item {
        width: parent ? parent.width : 0
        height: 17

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 0.5
            color: Theme.palette.colour(21)
        }
    }
}
