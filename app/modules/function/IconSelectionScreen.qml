// The catalogue of card icons by section, to pick one for a function's
// cards. Save stores the pick and goes back with it; the close button goes
// back without storing anything.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Fenwa

Screen {
    id: screen
    objectName: "iconSelectionScreen"

    readonly property var routeArguments: AppContext.navigator.arguments()
    readonly property int columns: selection.columns(Window.window ? Window.window.width : width, Window.window ? Window.window.height : height)

    IconSelectionState {
        id: selection
        functionId: screen.routeArguments ? screen.routeArguments.functionId ?? 0 : 0
        selectedPath: screen.routeArguments ? screen.routeArguments.selectedPath ?? "" : ""
    }

    CardAppBar {
        id: appBar
        z: 1
        width: parent.width
        title: qsTrId("cardIconSelectionTitle")
        subtitle: selection.subtitle
        leadingGlyph: "\ue85e"
        leadingName: "Close"
        actionText: qsTrId("saveButtonText")
        actionEnabled: selection.changed
        onLeadingClicked: AppContext.navigator.pop()
        onActionClicked: {
            if (selection.save())
                AppContext.navigator.pop(selection.selectedPath);
        }
    }

    ListView {
        id: list
        objectName: "iconSelectionList"
        anchors.top: appBar.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: selection.sections
        ScrollBar.vertical: ScrollBar {}

        delegate: Column {
            id: section
            required property string title
            required property string folder
            required property var files
            required property var values
            width: list.width
            bottomPadding: 16

            Text {
                objectName: "iconSectionTitle"
                leftPadding: 16
                text: section.title
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: Theme.palette.onSurface
            }

            Grid {
                id: grid
                objectName: "iconSectionGrid"
                columns: screen.columns
                readonly property real cell: section.width / screen.columns

                Repeater {
                    model: section.files.length

                    AbstractButton {
                        id: cell
                        required property int index
                        readonly property string value: section.values[index]
                        readonly property bool selected: value === selection.selectedPath
                        objectName: selected ? "iconCellSelected" : "iconCell"
                        width: grid.cell
                        height: 48
                        focusPolicy: Qt.NoFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: value
                        onClicked: selection.pick(value)

                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }

                        background: Item {
                            // The ink area, round around the icon.
                            Rectangle {
                                anchors.centerIn: parent
                                width: 48
                                height: 48
                                radius: 24
                                antialiasing: true
                                color: Theme.palette.primary
                                opacity: cell.down ? 0.16 : cell.hovered ? 0.08 : 0
                            }

                            Rectangle {
                                objectName: "iconCellDisc"
                                anchors.centerIn: parent
                                visible: cell.selected
                                width: 36
                                height: 36
                                radius: 18
                                antialiasing: true
                                color: Theme.palette.primary
                            }
                        }

                        contentItem: Item {
                            CardIconPicture {
                                anchors.centerIn: parent
                                width: 24
                                height: 24
                                path: section.folder + "/" + section.files[cell.index]
                                color: cell.selected ? Theme.palette.onPrimary : Theme.palette.primary
                            }
                        }
                    }
                }
            }
        }
    }
}
