// The top bar of the rooms and categories tabs: a horizontally scrolling
// tab bar whose first tab is the overview (a glyph), then one tab per group.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Rectangle {
    id: bar
    objectName: "groupTabBar"

    property string overviewGlyph
    // What the overview's glyph-only tab is called for assistive technology.
    property string overviewName: "Overview"
    // The groups' labels, in tab order after the overview.
    property var labels: []
    property alias currentIndex: tabs.currentIndex
    readonly property alias count: tabs.count

    implicitHeight: 56
    color: Theme.palette.surface
    z: 1

    // Elevation 1 with a black shadow.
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

    TabBar {
        id: tabs
        objectName: "groupTabs"
        anchors.fill: parent
        contentHeight: height
        background: null

        GroupTab {
            objectName: "groupOverviewTab"
            glyph: bar.overviewGlyph
            Accessible.name: bar.overviewName
        }

        Repeater {
            model: bar.labels

            GroupTab {
                required property string modelData
                objectName: "groupTab"
                text: modelData
            }
        }
    }

    component GroupTab: TabButton {
        id: tab

        property string glyph

        width: implicitWidth
        height: bar.height
        leftPadding: 20
        rightPadding: 20
        hoverEnabled: true
        Accessible.name: text

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        readonly property color ink: tab.checked ? Theme.palette.primary : Theme.palette.onSurfaceVariant

        contentItem: Text {
            text: tab.glyph.length > 0 ? tab.glyph : tab.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: tab.glyph.length > 0 ? Theme.iconFontFamily : Theme.fontFamily
            font.pixelSize: tab.glyph.length > 0 ? Theme.length.iconSize : 14
            font.weight: tab.glyph.length > 0 ? Font.Normal : Font.Medium
            color: tab.ink
        }
        background: Item {
            Rectangle {
                anchors.fill: parent
                color: Theme.palette.onSurface
                opacity: tab.down ? 0.12 : tab.hovered ? 0.04 : 0
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2
                color: tab.checked ? Theme.palette.primary : "transparent"
            }
        }
    }
}
