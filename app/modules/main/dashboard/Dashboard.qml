// The first tab: the top bar with the drawer button and the location picker,
// then the active location's favourites, or a picture saying there are none.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: dashboard
    objectName: "dashboard"

    required property MainBlocAdaptor shell
    readonly property alias bloc: bloc
    signal drawerRequested

    DashboardBlocAdaptor {
        id: bloc
        shell: dashboard.shell
    }

    FunctionFilterModel {
        id: favorites
        favoritesOnly: true
    }

    // A protected active location asks for its code once the page is drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: bloc.verifyActiveLocation()
    }

    DashboardTopBar {
        id: topBar
        anchors.left: parent.left
        anchors.right: parent.right
        visible: bloc.hasTopBar
        bloc: bloc
        onDrawerRequested: dashboard.drawerRequested()
    }

    Item {
        objectName: "dashboardFavorites"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: topBar.visible ? topBar.bottom : parent.top
        anchors.topMargin: 16
        anchors.bottom: parent.bottom

        EmptyWidget {
            objectName: "dashboardEmpty"
            anchors.fill: parent
            visible: favorites.count === 0
            text: qsTrId("mainDashboardNoFavoritesText")
            picture: "assets/images/no_favorites.png"
            scale: 8
        }

        Flickable {
            id: page
            anchors.fill: parent
            visible: favorites.count > 0
            clip: true
            contentWidth: width
            contentHeight: cards.height
            boundsBehavior: Flickable.StopAtBounds
            // A card being dragged moves the card, not the page.
            interactive: !cards.draggedCard
            ScrollBar.vertical: ScrollBar {}

            FunctionList {
                id: cards
                objectName: "dashboardFavoriteList"
                x: 1
                width: page.width - 2
                model: favorites
                showRoom: true
                reorderable: true
                onReorder: (oldIndex, newIndex) => bloc.favoriteDragged(oldIndex, newIndex)
            }
        }
    }
}
