// The rooms tab: an overview listing the rooms, then one tab per room whose
// functions are grouped by category. Opening a room gives its functions
// priority in the subscribe queue; a tab reset returns to the overview.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Fenwa

Item {
    id: rooms
    objectName: "rooms"

    required property MainBlocAdaptor shell
    readonly property alias currentIndex: tabBar.currentIndex

    GroupTabsAdaptor {
        id: groups
        followsRoomSorting: true
    }

    FunctionFilterModel {
        id: functions
        sectionFilter: AppContext.appBloc.state.roomSectionfilter
        alphabeticalRooms: groups.alphabetical
    }

    GroupTabBar {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        overviewGlyph: "\ue83c"
        labels: functions.rooms
        onCurrentIndexChanged: {
            if (currentIndex > 0 && currentIndex <= functions.rooms.length)
                groups.roomShown(functions.rooms[currentIndex - 1]);
        }
    }

    Connections {
        target: rooms.shell

        function onResetRoom() {
            tabBar.currentIndex = 0;
        }
    }

    StackLayout {
        id: stack
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        currentIndex: tabBar.currentIndex

        TabScreen {
            objectName: "roomsOverview"

            GroupedTable {
                width: parent.width
                title: qsTrId("mainRoomsTitle")
                rows: groups.roomRows(functions.rooms)
                onRowTapped: index => tabBar.currentIndex = index + 1
            }
        }

        Repeater {
            model: functions.rooms

            TabScreen {
                id: page
                objectName: "roomPage"

                required property string modelData
                required property int index
                // The room's cards are made the first time it is shown, and
                // kept with their state from then on.
                property bool opened: false
                readonly property bool current: stack.currentIndex === index + 1

                onCurrentChanged: {
                    if (current)
                        opened = true;
                }
                Component.onCompleted: opened = current

                FunctionFilterModel {
                    id: roomFunctions
                    room: page.modelData
                    sectionFilter: functions.sectionFilter
                }

                Column {
                    id: roomSections
                    width: parent.width
                    spacing: 20

                    Repeater {
                        model: page.opened ? roomFunctions.categories : []

                        FunctionSection {
                            id: section

                            required property int modelData

                            width: roomSections.width
                            title: groups.categoryTitle(modelData, groups.revision)
                            model: FunctionFilterModel {
                                room: page.modelData
                                category: section.modelData
                                sectionFilter: functions.sectionFilter
                            }
                        }
                    }
                }
            }
        }
    }
}
