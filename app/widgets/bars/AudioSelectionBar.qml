// A row of choices (an audio zone's sources or presets) that scrolls
// sideways: boxes of 90 x 30 px, the selected one in the primary colour. A
// tap gives the item's value. Shown for the first time, the row scrolls to
// `initialOffset` (the sheet's state places the selected item there);
// later changes of the selection leave the row where it is.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

ListView {
    id: bar

    required property SheetBarModel items
    property real initialOffset: 0
    // How long the first scroll takes.
    property int scrollDuration: 500
    // Whether the first scroll has been made (or was not needed).
    property bool settled: false

    signal tapped(int value)

    orientation: ListView.Horizontal
    height: 40
    leftMargin: 12
    rightMargin: 12
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: items

    delegate: AbstractButton {
        id: item

        required property int value
        required property string label
        required property bool selected

        objectName: "audioSelectionItem" + value
        width: 98
        height: 40
        padding: 0
        focusPolicy: Qt.NoFocus
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: bar.tapped(value)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Item {}

        contentItem: Item {
            Rectangle {
                objectName: "audioSelectionBox"
                anchors.centerIn: parent
                width: 90
                height: 30
                radius: 5
                antialiasing: true
                color: item.selected ? Theme.palette.colour(1) : Theme.palette.colour(22)

                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.palette.colour(item.selected ? 3 : 23)
                    opacity: item.down ? 0.12 : item.hovered ? 0.06 : 0
                }

                Text {
                    anchors.fill: parent
                    anchors.margins: 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: item.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.text.bold.font
                    color: item.selected ? Theme.palette.colour(3) : Theme.palette.colour(23)

                    Behavior on color {
                        ColorAnimation {
                            duration: 200
                        }
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: firstScroll
        target: bar
        property: "contentX"
        duration: bar.scrollDuration
        easing.type: Easing.OutCubic
        onFinished: bar.settled = true
    }

    // After the first frame with the bar on screen.
    function scrollToStart() {
        if (settled)
            return;
        const end = Math.max(0, contentWidth + leftMargin + rightMargin - width);
        const offset = Math.min(initialOffset, end);
        if (offset <= 0) {
            settled = true;
            return;
        }
        firstScroll.from = contentX;
        firstScroll.to = originX - leftMargin + offset;
        firstScroll.start();
    }

    Timer {
        interval: 0
        running: bar.visible && bar.count > 0 && !bar.settled && !firstScroll.running
        onTriggered: bar.scrollToStart()
    }
}
