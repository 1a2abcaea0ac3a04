// A titled panel of tappable rows with a thin line between neighbours, as
// the rooms and categories overviews list their groups. Each row is
// { icon: glyph or "", title: text, onTap: function (optional) }; a tap
// also reports rowTapped(index).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Column {
    id: table
    objectName: "groupedTable"

    property string title
    property var rows: []

    signal rowTapped(int index)

    spacing: 12

    Text {
        objectName: "groupedTableTitle"
        width: table.width
        text: table.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.palette.colour(21)
    }

    Rectangle {
        objectName: "groupedTablePanel"
        width: table.width
        height: column.implicitHeight
        radius: 8
        color: Theme.palette.colour(20)
        clip: true

        Column {
            id: column
            width: parent.width

            Repeater {
                model: table.rows

                Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: column.width

                    AbstractButton {
                        id: row
                        objectName: "groupedTableRow"
                        width: parent.width
                        implicitHeight: Math.max(48, label.implicitHeight + 24)
                        leftPadding: 16
                        rightPadding: 16
                        Accessible.name: label.text
                        onClicked: {
                            const tap = entry.modelData.onTap;
                            if (typeof tap === "function")
                                tap();
                            table.rowTapped(entry.index);
                        }

                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }

                        background: TapFeedback {
                            control: row
                        }

                        // A plain child rather than contentItem: the row reads its label's size.
                        Item {
                            anchors.fill: parent
                            anchors.leftMargin: row.leftPadding
                            anchors.rightMargin: row.rightPadding
                            IconGlyph {
                                id: glyph
                                objectName: "groupedTableRowIcon"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: text.length > 0
                                size: 18
                                text: entry.modelData.icon ?? ""
                                color: Theme.palette.colour(1)
                            }

                            Text {
                                id: label
                                objectName: "groupedTableRowTitle"
                                anchors.left: glyph.visible ? glyph.right : parent.left
                                anchors.leftMargin: glyph.visible ? 20 : 0
                                anchors.right: chevron.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.title ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: 16
                                font.weight: Font.Medium
                                color: Theme.palette.colour(23)
                            }

                            IconGlyph {
                                id: chevron
                                objectName: "groupedTableRowChevron"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                size: 18
                                text: "\ue843"
                                color: Theme.palette.colour(1)
                            }
                        }
                    }

                    Rectangle {
                        objectName: "groupedTableSeparator"
                        visible: entry.index < table.rows.length - 1
                        width: parent.width
                        height: 1
                        color: Theme.palette.colour(22)
                    }
                }
            }
        }
    }
}
