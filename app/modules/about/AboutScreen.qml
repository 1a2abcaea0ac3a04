// "/about": the version (a tap shows the release notes) and the about text,
// whose links open in the browser; the licence links show the notices the
// program ships.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Screen {
    id: screen
    objectName: "aboutScreen"

    AboutScreenAdaptor {
        id: about
        onLicenceRequested: (title, text) => {
            licence.title = title;
            licence.text = text;
            licence.open();
        }
    }

    SettingsTitleBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("aboutTitle")
        centred: true
        onLeading: AppContext.navigator.pop()
    }

    Flickable {
        id: page
        objectName: "aboutPage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: 20
            y: 20
            width: page.width - 40
            spacing: 8

            Text {
                objectName: "aboutVersionTitle"
                width: parent.width
                text: qsTrId("appVersionTitle")
                textFormat: Text.PlainText
                font: Theme.text.title.font
                color: Theme.text.title.color
            }

            Text {
                id: version
                objectName: "aboutVersionLine"
                text: about.versionLine
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: 16
                font.underline: versionHover.hovered
                color: Theme.palette.primary

                HoverHandler {
                    id: versionHover
                    cursorShape: Qt.PointingHandCursor
                }

                TapHandler {
                    onTapped: changelog.open()
                }
            }

            Text {
                id: aboutText
                objectName: "aboutText"
                topPadding: 12
                width: parent.width
                text: about.markdown
                textFormat: Text.MarkdownText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: Theme.palette.onBackground
                linkColor: Theme.palette.primary
                onLinkActivated: link => about.linkActivated(link)

                HoverHandler {
                    cursorShape: aboutText.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }

    ChangelogDialog {
        id: changelog
        versions: Changelog.newestFirst()
    }

    AppDialog {
        id: licence
        objectName: "aboutLicenceDialog"

        property string text

        contentItem: DialogScrollArea {
            Text {
                objectName: "aboutLicenceText"
                width: parent.width
                text: licence.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 12
                color: Theme.palette.onSurface
            }
        }
    }
}
