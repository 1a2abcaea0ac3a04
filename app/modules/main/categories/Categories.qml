// The categories tab: an overview listing the categories present, then one
// tab per category whose functions are grouped by room. Opening a category
// gives its functions priority in the subscribe queue; a tab reset returns
// to the overview.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Fenwa

Item {
    id: categories
    objectName: "categories"

    required property MainBlocAdaptor shell
    readonly property alias currentIndex: tabBar.currentIndex

    GroupTabsAdaptor {
        id: groups
    }

    FunctionFilterModel {
        id: functions
        sectionFilter: AppContext.appBloc.state.roomSectionfilter
    }

    GroupTabBar {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        overviewGlyph: "\ue84e"
        labels: groups.categoryNames(functions.categories, groups.revision)
        onCurrentIndexChanged: {
            if (currentIndex > 0 && currentIndex <= functions.categories.length)
                groups.categoryShown(functions.categories[currentIndex - 1]);
        }
    }

    Connections {
        target: categories.shell

        function onResetCategories() {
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
            objectName: "categoriesOverview"

            GroupedTable {
                width: parent.width
                title: qsTrId("mainCategoriesTitle")
                rows: groups.categoryRows(functions.categories, groups.revision)
                onRowTapped: index => tabBar.currentIndex = index + 1
            }
        }

        Repeater {
            model: functions.categories

            TabScreen {
                id: page
                objectName: "categoryPage"

                required property int modelData
                required property int index
                // The category's cards are made the first time it is shown,
                // and kept with their state from then on.
                property bool opened: false
                readonly property bool current: stack.currentIndex === index + 1

                onCurrentChanged: {
                    if (current)
                        opened = true;
                }
                Component.onCompleted: opened = current

                FunctionFilterModel {
                    id: categoryFunctions
                    category: page.modelData
                    sectionFilter: functions.sectionFilter
                }

                Column {
                    id: roomGroups
                    width: parent.width
                    spacing: 20

                    Repeater {
                        model: page.opened ? categoryFunctions.rooms : []

                        FunctionSection {
                            id: section

                            required property string modelData

                            width: roomGroups.width
                            title: groups.roomTitle(modelData)
                            model: FunctionFilterModel {
                                room: section.modelData
                                category: page.modelData
                                sectionFilter: functions.sectionFilter
                            }
                        }
                    }
                }
            }
        }
    }
}
