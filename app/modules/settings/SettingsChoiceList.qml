// A list of choices, one marked: each row its label and a radio mark at the
// end, thin lines between the rows. A tap on a row asks for it to be marked.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

ListView {
    id: list
    objectName: "settingsChoiceList"

    property int selectedIndex: -1
    signal chosen(int index)

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: Column {
        id: entry

        required property int index
        required property string modelData

        width: list.width

        AbstractButton {
            id: row
            objectName: "settingsChoiceRow"
            width: parent.width
            height: 52
            leftPadding: Theme.length.rowMargin
            rightPadding: Theme.length.rowMargin
            Accessible.role: Accessible.RadioButton
            Accessible.name: entry.modelData
            Accessible.checked: entry.index === list.selectedIndex

            onClicked: list.chosen(entry.index)

            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }

            background: TapFeedback {
                control: row
            }

            contentItem: Row {
                spacing: Theme.length.gap

                Text {
                    objectName: "settingsChoiceLabel"
                    width: parent.width - 20 - parent.spacing
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    text: entry.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: 16
                    color: Theme.palette.onSurface
                }

                // The radio mark: a ring, filled in the middle when marked.
                Rectangle {
                    objectName: entry.index === list.selectedIndex ? "settingsChoiceMarked" : "settingsChoiceMark"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 10
                    antialiasing: true
                    color: "transparent"
                    border.width: 2
                    border.color: entry.index === list.selectedIndex ? Theme.palette.primary : Theme.palette.onSurfaceVariant

                    Rectangle {
                        anchors.centerIn: parent
                        visible: entry.index === list.selectedIndex
                        width: 10
                        height: 10
                        radius: 5
                        antialiasing: true
                        color: Theme.palette.primary
                    }
                }
            }
        }

        SettingsDivider {
            width: parent.width
        }
    }
}
