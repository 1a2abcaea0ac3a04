// The settings of one function's card: for now its icon, shown as it looks
// off, leading to the icon selection.
import QtQuick
import Fenwa

Screen {
    id: screen
    objectName: "cardSettingsScreen"

    readonly property var routeArguments: AppContext.navigator.arguments()

    CardSettingsState {
        id: settings
        functionId: screen.routeArguments ? screen.routeArguments.functionId ?? 0 : 0
    }

    Connections {
        target: AppContext.navigator

        function onPopped(route, result) {
            if (route === "/iconSelection" && typeof result === "string" && result.length > 0)
                settings.picked(result);
        }
    }

    CardAppBar {
        id: appBar
        z: 1
        width: parent.width
        title: qsTrId("cardSettingsTitle")
        subtitle: settings.subtitle
        leadingGlyph: "\ue83f"
        onLeadingClicked: AppContext.navigator.pop()
    }

    SettingListItem {
        objectName: "cardSettingsChangeIcon"
        anchors.top: appBar.bottom
        anchors.topMargin: 20
        x: 20
        width: parent.width - 40
        title: qsTrId("settingsChangeIcon")
        glyph: String.fromCodePoint(settings.categoryGlyph)
        leading: settings.previewFile.length > 0 ? preview : null
        onTap: AppContext.navigator.push("/iconSelection", {
            functionId: settings.functionId,
            selectedPath: settings.selectedIconPath
        })

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    CardIconPicture {
        id: preview
        objectName: "cardSettingsPreview"
        visible: settings.previewFile.length > 0
        width: Theme.length.iconSize
        height: Theme.length.iconSize
        path: settings.previewFile
        color: Theme.palette.onSurface
    }
}
