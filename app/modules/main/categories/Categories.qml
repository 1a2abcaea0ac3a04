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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        currentIndex: tabBar.currentIndex

        TabScreen {
            objectName: "categoriesOverview"

            MainGroupTable {
                width: parent.width
                title: qsTrId("mainCategoriesTitle")
                rows: tabBar.labels
                glyphs: groups.categoryGlyphs(functions.categories)
                onRowTapped: index => tabBar.currentIndex = index + 1
            }
        }

        Repeater {
            model: functions.categories

            TabScreen {
                id: page
                objectName: "categoryPage"

                required property int modelData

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
                        model: categoryFunctions.rooms

                        MainFunctionSection {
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
