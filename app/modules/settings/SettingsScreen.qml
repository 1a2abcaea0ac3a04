// "/settings": the language and the palette, each opening its own screen,
// and the alphabetical room sorting.
import QtQuick
import Fenwa

Screen {
    id: screen
    objectName: "settingsScreen"

    SettingsScreenAdaptor {
        id: settings
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("settingsTitle")
        centred: true
        leadingGlyph: "\ue85e"
        leadingName: "Close"
        onLeading: settings.backToMain()
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            width: parent.width

            SettingsSectionHeading {
                width: parent.width
                text: qsTrId("generalTitle")
            }

            SettingListItem {
                objectName: "settingsLanguageRow"
                width: parent.width
                glyph: "\ue814"
                title: qsTrId("languageTitle")
                subtitle: settings.languageLabel
                onTap: settings.openLanguage()

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }

            SettingListItem {
                objectName: "settingsThemeRow"
                width: parent.width
                glyph: "\ue813"
                title: qsTrId("themeTitle")
                subtitle: settings.paletteLabel
                onTap: settings.openTheme()

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }

            SettingsSectionHeading {
                width: parent.width
                text: qsTrId("sortingTitle")
            }

            Item {
                width: parent.width
                height: 56

                IconGlyph {
                    id: sortingIcon
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.length.rowMargin
                    anchors.verticalCenter: parent.verticalCenter
                    size: Theme.length.rowIconSize
                    text: "\ue82c"
                    color: Theme.palette.primary
                }

                Text {
                    objectName: "settingsSortingText"
                    anchors.left: sortingIcon.right
                    anchors.leftMargin: Theme.length.wideGap
                    anchors.right: sortingSwitch.left
                    anchors.rightMargin: Theme.length.gap
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("roomSorting")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.text.bold.font
                    color: Theme.text.bold.color
                }

                SettingsSwitch {
                    id: sortingSwitch
                    objectName: "settingsSortingSwitch"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.length.rowMargin
                    anchors.verticalCenter: parent.verticalCenter
                    checked: settings.alphabetical
                    Accessible.name: qsTrId("roomSorting")
                    onToggled: settings.roomSortingSwitched(checked)
                }
            }
        }
    }
}
