// "/setLanguage": the twelve languages, the stored one marked; Save stores
// the marked one and applies it.
import QtQuick
import Fenwa

Screen {
    id: screen
    objectName: "settingsLanguageScreen"

    SettingsLanguageAdaptor {
        id: language
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("languageTitle")
        actionText: qsTrId("saveButtonText")
        onLeading: language.back()
        onAction: language.save()
    }

    SettingsChoiceList {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        model: language.labels
        selectedIndex: language.selectedIndex
        onChosen: index => language.select(index)
    }
}
