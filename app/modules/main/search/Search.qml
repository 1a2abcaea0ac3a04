// The search tab: a field whose words are looked for in the functions' names
// and rooms; a picture before anything is typed and when nothing matches,
// otherwise the matching cards.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: search
    objectName: "search"

    required property MainBlocAdaptor shell
    readonly property alias state: state

    SearchAdaptor {
        id: state
        shell: search.shell
        resultCount: results.count
    }

    FunctionFilterModel {
        id: results
        searchText: state.text
        sectionFilter: AppContext.appBloc.state.roomSectionfilter
    }

    Rectangle {
        id: bar
        objectName: "searchBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 70
        color: Theme.palette.surface
        z: 1

        // Elevation 1.
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 3
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: Qt.rgba(0, 0, 0, 0.16)
                }
                GradientStop {
                    position: 1
                    color: "transparent"
                }
            }
        }

        IconGlyph {
            id: searchGlyph
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "\ue83b"
            color: Theme.palette.colour(1)
        }

        TextField {
            id: field
            objectName: "searchField"
            anchors.left: searchGlyph.right
            anchors.leftMargin: 12
            anchors.right: clear.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: state.text
            onTextEdited: state.text = text
            placeholderText: qsTrId("searchHint")
            placeholderTextColor: Theme.palette.colour(23)
            color: Theme.palette.colour(21)
            cursorDelegate: Rectangle {
                width: 2
                color: Theme.palette.colour(1)
                visible: field.cursorVisible
            }
            selectionColor: Qt.rgba(Theme.palette.colour(1).r, Theme.palette.colour(1).g, Theme.palette.colour(1).b, 0.3)
            font.family: Theme.fontFamily
            font.pixelSize: 16
            background: null
        }

        AbstractButton {
            id: clear
            objectName: "searchClear"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.length.iconButtonSize
            height: Theme.length.iconButtonSize
            visible: field.activeFocus || state.text.length > 0
            hoverEnabled: true
            Accessible.name: "Clear"
            onClicked: {
                state.clear();
                field.focus = false;
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: Rectangle {
                radius: width / 2
                antialiasing: true
                color: Theme.palette.onSurface
                opacity: clear.down ? 0.12 : clear.hovered ? 0.06 : 0
            }
            contentItem: IconGlyph {
                text: "\ue85e"
                color: Theme.palette.colour(1)
            }
        }
    }

    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom

        EmptyWidget {
            objectName: "searchStart"
            anchors.fill: parent
            visible: state.start
            text: qsTrId("mainSearchStartText")
            picture: "assets/images/main_search_start.png"
        }

        EmptyWidget {
            objectName: "searchNoResults"
            anchors.fill: parent
            visible: state.noResults
            text: qsTrId("mainSearchNoResultsText")
            picture: "assets/images/main_search_no_results.png"
        }

        Flickable {
            id: page
            objectName: "searchResults"
            anchors.fill: parent
            visible: !state.start && !state.noResults
            clip: true
            contentWidth: width
            contentHeight: cards.height + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            FunctionList {
                id: cards
                objectName: "searchResultList"
                x: 1
                y: 16
                width: page.width - 2
                model: page.visible ? results : null
            }
        }
    }
}
