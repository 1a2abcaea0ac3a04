// One function's card: the round icon (a tap on it runs the function's quick
// action), the name, the room when asked for and the status text; a tap
// elsewhere opens the function's sheet.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: card
    objectName: "mainFunctionCard"

    required property int functionId
    property bool showRoom: false
    readonly property alias adaptor: adaptor
    readonly property functionCardInputs inputs: adaptor.card

    implicitHeight: Math.max(width / 2 - 10, content.implicitHeight + 24)
    height: implicitHeight

    FunctionBlocAdaptor {
        id: adaptor
        functionId: card.functionId
        showRoom: card.showRoom
    }

    AbstractButton {
        id: body
        anchors.fill: parent
        anchors.margins: 4
        hoverEnabled: true
        onClicked: adaptor.cardTapped(body)

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: 12
            antialiasing: true
            color: Theme.colour(31)
            border.width: 0.5
            border.color: Qt.rgba(0, 0, 0, 0.06)

            Rectangle {
                anchors.fill: parent
                radius: 12
                antialiasing: true
                color: Theme.colour(21)
                opacity: body.down ? 0.08 : body.hovered ? 0.03 : 0
            }
        }

        contentItem: null

        Item {
            anchors.fill: parent

            Row {
                id: content
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                width: parent.width - 16
                spacing: 12

                AbstractButton {
                    id: icon
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    enabled: !card.inputs.readOnly
                    hoverEnabled: true
                    onClicked: adaptor.iconTapped(icon)

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }

                    readonly property bool sensor: card.inputs.category === FunctionCategory.SENSORS
                                                   && card.inputs.functionType === FunctionType.SENSOR
                    readonly property color fill: !sensor && card.inputs.active ? Theme.colour(29) : Theme.colour(22)
                    readonly property color ink: sensor ? Theme.colour(1) : card.inputs.active ? Theme.colour(3) : Theme.colour(30)

                    background: Rectangle {
                        radius: 24
                        antialiasing: true
                        color: icon.fill
                    }
                    contentItem: Item {
                        LoadingIndicator {
                            anchors.centerIn: parent
                            visible: card.inputs.loading
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: !card.inputs.loading && card.inputs.hasIconText
                            text: card.inputs.iconText
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: icon.ink
                        }
                        IconGlyph {
                            anchors.centerIn: parent
                            visible: !card.inputs.loading && !card.inputs.hasIconText
                            text: String.fromCodePoint(card.inputs.icon)
                            color: icon.ink
                        }
                    }
                }

                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: content.width - icon.width - content.spacing

                    Text {
                        width: parent.width
                        text: card.inputs.name
                        textFormat: Text.PlainText
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.colour(21)
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: card.inputs.room
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        color: Theme.colour(23)
                    }
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: card.inputs.statusText
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Theme.fontFamily
                        font.pixelSize: 14
                        color: Theme.colour(23)
                    }
                }
            }
        }
    }
}
