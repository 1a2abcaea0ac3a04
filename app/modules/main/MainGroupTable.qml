// A titled table of tappable rows: each row an optional glyph, its title and
// a chevron, on a surface panel with a line between neighbouring rows.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Column {
    id: table
    objectName: "mainGroupTable"

    property string title
    // Row titles, in order.
    property var rows: []
    // Glyphs beside the titles, by position; none where empty.
    property var glyphs: []
    signal rowTapped(int index)

    spacing: 12

    Text {
        objectName: "mainGroupTableTitle"
        width: table.width
        text: table.title
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.colour(21)
    }

    Rectangle {
        width: table.width
        height: list.height
        radius: 8
        antialiasing: true
        color: Theme.colour(20)
        clip: true

        Column {
            id: list
            width: parent.width

            Repeater {
                model: table.rows

                AbstractButton {
                    id: row
                    objectName: "mainGroupTableRow"

                    required property int index
                    required property string modelData
                    readonly property string glyph: table.glyphs[index] ?? ""

                    width: list.width
                    height: 52
                    hoverEnabled: true
                    onClicked: table.rowTapped(index)

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }

                    background: Item {
                        TapFeedback {
                            anchors.fill: parent
                            control: row
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            visible: row.index < table.rows.length - 1
                            color: Theme.colour(22)
                        }
                    }
                    contentItem: null

                    Item {
                        anchors.fill: parent

                        IconGlyph {
                            id: glyph
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.glyph.length > 0
                            size: 18
                            text: row.glyph
                            color: Theme.colour(1)
                        }
                        Text {
                            anchors.left: glyph.visible ? glyph.right : parent.left
                            anchors.leftMargin: glyph.visible ? 20 : 16
                            anchors.right: chevron.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.Medium
                            color: Theme.colour(23)
                        }
                        IconGlyph {
                            id: chevron
                            anchors.right: parent.right
                            anchors.rightMargin: 16
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            text: "\ue843"
                            color: Theme.colour(1)
                        }
                    }
                }
            }
        }
    }
}
