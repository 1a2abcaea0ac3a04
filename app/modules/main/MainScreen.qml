// The main shell: the five tabs, each kept alive while another is shown, the
// navigation bar under them, the drawer, the room-section filter button with
// its list, and the dialogs the shell's state holder asks for.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Fenwa

Page {
    id: screen
    objectName: "mainScreen"

    required property MainBlocAdaptor shell
    readonly property alias drawer: drawer

    background: Rectangle {
        color: Theme.palette.background
    }

    Keys.onBackPressed: event => {
        event.accepted = screen.shell.backRequested();
    }

    ToastProvider {
        id: toasts
        objectName: "mainToasts"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: navigationBar.top

        StackLayout {
            id: tabs
            objectName: "mainTabs"
            anchors.fill: parent
            currentIndex: screen.shell.activeTab

            Dashboard {
                shell: screen.shell
                onDrawerRequested: drawer.open()
            }
            Search {
                shell: screen.shell
            }
            Rooms {
                shell: screen.shell
            }
            Categories {
                shell: screen.shell
            }
            Cameras {
                shell: screen.shell
            }
        }

        // While the filter list is open the tabs lie under a dim layer; a
        // tap on it closes the list.
        Rectangle {
            objectName: "mainDimOverlay"
            anchors.fill: parent
            color: "black"
            opacity: 0.32
            visible: screen.shell.isExpanded

            MouseArea {
                anchors.fill: parent
                onClicked: screen.shell.expandFab(false)
            }
        }
    }

    MainFilterList {
        id: filterList
        anchors.right: parent.right
        anchors.rightMargin: (parent.width - width) / 2
        anchors.bottom: filterButton.top
        anchors.bottomMargin: 16
        width: parent.width * 0.925
        maximumHeight: filterButton.y - 32
        shell: screen.shell
        shown: screen.shell.isExpanded && filterButton.visible
    }

    MainFilterButton {
        id: filterButton
        anchors.right: parent.right
        anchors.bottom: navigationBar.top
        anchors.margins: 16
        visible: screen.shell.showFilterButton
        glyph: screen.shell.filterGlyph
        onTap: screen.shell.expandFab(!screen.shell.isExpanded)
    }

    MainNavigationBar {
        id: navigationBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        shell: screen.shell
    }

    MainDrawer {
        id: drawer
        shell: screen.shell
        onLogoutRequested: logoutPopup.open()
    }

    CustomPopup {
        id: logoutPopup
        objectName: "logoutPopup"
        title: qsTrId("logoutPopupTitle")
        message: qsTrId("logoutConfirmationMessage")
        secondButtonText: qsTrId("cancelButtonText")
        mainButtonText: qsTrId("confirmButtonText")
        onSecond: close()
        onMain: {
            close();
            AppContext.appBloc.logoutRequested();
        }
    }

    Component {
        id: changelogDialog

        ChangelogDialog {
            onClosed: destroy()
        }
    }

    Component {
        id: statusMessageDialog

        StatusMessageDialog {
            onClosed: destroy()
        }
    }

    Connections {
        target: screen.shell

        function onChangelogRequested(versions: list<var>) {
            const dialog = changelogDialog.createObject(screen, {
                versions: versions
            }) as ChangelogDialog;
            dialog?.open();
        }
        function onStatusMessageRequested(icon: string, message: string) {
            const dialog = statusMessageDialog.createObject(screen, {
                icon: icon,
                message: message
            }) as StatusMessageDialog;
            dialog?.open();
        }
    }
}
