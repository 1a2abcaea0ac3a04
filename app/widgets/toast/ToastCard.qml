// One toast across the bottom of a page: the kind's circle and glyph, the
// message, the close button and, for a message with an action, the retry
// button. Swiping the card downwards dismisses it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: card
    objectName: "toastCard"

    // The message, translated.
    required property string text
    // The palette position of the circle's colour.
    required property int colourPosition
    // The kind's glyph in the icon font.
    required property string glyph
    required property bool hasAction
    property string closeText
    property string retryText
    // The system's bottom inset, kept clear by the content.
    property real bottomInset: 0

    signal closeClicked
    signal retryClicked
    signal dismissed

    implicitHeight: content.implicitHeight
    height: implicitHeight

    Item {
        id: body
        width: card.width
        height: card.height

        // The shadow: black, 2 px down, blurred over about 4 px.
        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: -index
                y: Theme.border.boxShadow.offset.y - index
                width: body.width + 2 * index
                height: body.height + 2 * index
                radius: Theme.border.radius + index
                color: "black"
                opacity: 0.07 - index * 0.015
            }
        }

        // Rounded upper corners, square lower ones.
        Item {
            anchors.fill: parent
            clip: true

            Rectangle {
                objectName: "toastPanel"
                width: parent.width
                height: parent.height + radius
                radius: Theme.border.radius
                color: Theme.palette.surfaceVariant
            }
        }

        // Taps on the panel stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: content
            width: parent.width
            topPadding: Theme.length.largeGap
            leftPadding: Theme.length.largeGap
            rightPadding: Theme.length.largeGap
            bottomPadding: 8 + card.bottomInset
            spacing: Theme.length.gap

            Row {
                spacing: Theme.length.largeGap

                Rectangle {
                    objectName: "toastIconCircle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    radius: 10
                    color: Theme.palette.colour(card.colourPosition)

                    Text {
                        anchors.centerIn: parent
                        text: card.glyph
                        textFormat: Text.PlainText
                        font.family: Theme.iconFontFamily
                        font.pixelSize: 16
                        color: "white"
                    }
                }

                Text {
                    objectName: "toastText"
                    width: content.width - content.leftPadding - content.rightPadding - 40
                    text: card.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Theme.text.mediumVariantLarge.font
                    color: Theme.text.mediumVariantLarge.color
                }
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: content.rightPadding

                ToastButton {
                    objectName: "toastCloseButton"
                    text: card.closeText
                    color: Theme.text.semiBoldLarge.color
                    onClicked: card.closeClicked()
                }

                ToastButton {
                    objectName: "toastRetryButton"
                    visible: card.hasAction
                    text: card.retryText
                    color: Theme.palette.primary
                    onClicked: card.retryClicked()
                }

                Item {
                    visible: !card.hasAction
                    width: 1
                    height: 24
                }
            }
        }

        DragHandler {
            id: swipe
            objectName: "toastSwipe"
            target: body
            xAxis.enabled: false
            yAxis.minimum: 0
            onActiveChanged: {
                if (active)
                    return;
                if (body.y > card.height * 0.4) {
                    away.start();
                } else {
                    back.start();
                }
            }
        }

        NumberAnimation {
            id: back
            target: body
            property: "y"
            to: 0
            duration: 150
            easing.type: Easing.OutCubic
        }

        SequentialAnimation {
            id: away
            NumberAnimation {
                target: body
                property: "y"
                to: card.height
                duration: 120
                easing.type: Easing.InCubic
            }
            ScriptAction {
                script: card.dismissed()
            }
        }
    }

    component ToastButton: AbstractButton {
        id: button
        property color color
        padding: 8
        leftPadding: 12
        rightPadding: 12
        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            font: Theme.text.semiBoldLarge.font
            color: button.color
        }
        background: Rectangle {
            radius: 4
            color: button.color
            opacity: button.down ? 0.12 : button.hovered ? 0.06 : 0
        }
    }
}
