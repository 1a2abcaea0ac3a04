// "/setTheme": the nine palettes, the stored one marked; Save applies and
// stores the marked one.
import QtQuick
import Fenwa

Screen {
    id: screen
    objectName: "settingsThemeScreen"

    SettingsThemeAdaptor {
        id: theme
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("themeTitle")
        actionText: qsTrId("saveButtonText")
        onLeading: theme.back()
        onAction: theme.save()
    }

    SettingsChoiceList {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: theme.labels
        selectedIndex: theme.selectedIndex
        onChosen: index => theme.select(index)
    }
}
