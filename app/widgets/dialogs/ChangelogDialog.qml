// The release notes: for every version in the order given, "v" and its
// version, then its changes as a list. The notes scroll when they are longer
// than the window allows.
pragma ComponentBehavior: Bound
import QtQuick
import Fenwa

AppDialog {
    id: dialog
    objectName: "changelogDialog"

    // Changelog entries: [{ version: "1.2.3", changes: ["...", ...] }, ...]
    property var versions: []

    title: qsTrId("mainChangelogTitle")

    contentItem: DialogScrollArea {
        objectName: "changelogContent"

        Repeater {
            model: dialog.versions

            VersionNotes {}
        }
    }

    // One version: "v" and its version text, then its changes, indented.
    component VersionNotes: Column {
        id: version

        required property var modelData

        width: parent ? parent.width : 0
        bottomPadding: 16

        Text {
            objectName: "changelogVersion"
            width: parent.width
            text: "v" + version.modelData.version
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.text.semiBold.font
            color: Theme.text.semiBold.color
        }

        Repeater {
            model: version.modelData.changes

            Text {
                required property string modelData
                objectName: "changelogLine"
                x: 8
                width: version.width - 8
                text: "• " + modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.text.regular.font
                color: Theme.text.regular.color
            }
        }
    }
}
