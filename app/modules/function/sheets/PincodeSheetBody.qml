// What the two PIN sheets share: a full-height page with the code field,
// its help text, for an installation the location and the "remember" box,
// and the key pad. The keyboard's digits, Backspace and Enter work as the
// pad's keys do. A right code answers the request, which closes the sheet;
// the close button answers it with false.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import QtQuick.Window
import Fenwa

Item {
    id: body

    property PincodeRequest request: null
    // The sheet that shows this body.
    property BottomSheet sheet: null
    readonly property alias pad: pad
    readonly property real windowWidth: Window.window ? Window.window.width : 1040
    readonly property real windowHeight: Window.window ? Window.window.height : 786
    readonly property int padWidth: pad.padWidth(windowWidth, windowHeight)
    readonly property int keySize: pad.keySize(windowWidth, windowHeight)

    implicitWidth: 400
    implicitHeight: windowHeight
    focus: true

    Keys.onPressed: event => {
        if (pad.keyPressed(event.key))
            event.accepted = true;
    }

    PincodePad {
        id: pad
        request: body.request
    }

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 80
        anchors.rightMargin: 80
        anchors.topMargin: 20
        anchors.bottomMargin: 32
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: parent.width

            Item {
                width: 1
                height: 120
            }

            Rectangle {
                objectName: "pincodeField"
                width: parent.width
                height: 50
                radius: 5
                color: "transparent"
                border.width: 1
                border.color: pad.failed ? Theme.palette.red : Theme.palette.onSurface

                Text {
                    objectName: "pincodeShownCode"
                    anchors.centerIn: parent
                    text: pad.shownCode
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 20
                    color: Theme.palette.onSurface
                }

                ToggleIconButton {
                    objectName: "pincodeHideToggle"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    initialValue: true
                    trueGlyph: "\ue867"
                    falseGlyph: "\ue866"
                    accessibleName: "Hide code"
                    focusPolicy: Qt.NoFocus
                    onChanged: value => pad.hideCode = value
                }
            }

            Item {
                width: 1
                height: 4
            }

            Text {
                objectName: "pincodeHelpText"
                width: parent.width
                text: qsTrId(pad.helpTextKey)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 14
                color: pad.failed ? Theme.palette.red : Theme.palette.onSurface
            }

            Text {
                objectName: "pincodeLocationName"
                visible: pad.showsLocationName
                width: parent.width
                text: body.request ? body.request.locationName : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.palette.onSurface
            }

            Item {
                visible: pad.installation
                width: 1
                height: 8
            }

            CheckBox {
                id: remember
                objectName: "pincodeRemember"
                visible: pad.installation
                focusPolicy: Qt.NoFocus
                checked: pad.remember
                text: qsTrId("rememberPincode")
                onToggled: pad.remember = checked

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                indicator: Rectangle {
                    x: remember.leftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    radius: 3
                    color: remember.checked ? Theme.palette.primary : "transparent"
                    border.width: 2
                    border.color: remember.checked ? Theme.palette.primary : Theme.palette.onSurfaceVariant

                    Shape {
                        anchors.fill: parent
                        visible: remember.checked
                        antialiasing: true

                        ShapePath {
                            strokeColor: Theme.palette.onPrimary
                            strokeWidth: 2
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin

                            PathPolyline {
                                path: [Qt.point(4, 9), Qt.point(7.5, 12.5), Qt.point(14, 5.5)]
                            }
                        }
                    }
                }

                contentItem: Text {
                    leftPadding: remember.indicator.width + remember.spacing
                    verticalAlignment: Text.AlignVCenter
                    text: remember.text
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    color: Theme.palette.onSurface
                }
            }

            Item {
                width: 1
                height: 40
            }

            Grid {
                id: keys
                objectName: "pincodeKeys"
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.padWidth
                columns: 3
                spacing: 25
                readonly property real cell: (width - 2 * spacing) / 3

                Repeater {
                    model: 9

                    PinCodeButton {
                        required property int index
                        cellSize: keys.cell
                        discSize: body.keySize
                        text: String(index + 1)
                        onClicked: pad.addDigit(index + 1)
                    }
                }

                PinCodeAction {
                    objectName: "pincodeBack"
                    cellSize: keys.cell
                    discSize: body.keySize
                    discColour: pad.backEnabled ? Theme.palette.secondary : Theme.palette.surfaceVariant
                    contentColour: pad.backEnabled ? Theme.palette.onSecondary : Theme.palette.primary
                    glyph: "\ue864"
                    accessibleName: "Back"
                    onClicked: pad.removeDigit()
                }

                PinCodeButton {
                    cellSize: keys.cell
                    discSize: body.keySize
                    text: "0"
                    onClicked: pad.addDigit(0)
                }

                PinCodeAction {
                    objectName: "pincodeOk"
                    cellSize: keys.cell
                    discSize: body.keySize
                    discColour: pad.okHighlighted ? Theme.palette.secondary : Theme.palette.surfaceVariant
                    contentColour: pad.okHighlighted ? Theme.palette.onSecondary : Theme.palette.primary
                    text: "OK"
                    textSize: 18
                    onClicked: pad.submit()
                }
            }
        }
    }

    AbstractButton {
        id: closeButton
        objectName: "pincodeClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 32
        anchors.topMargin: 32
        width: 48
        height: 48
        focusPolicy: Qt.NoFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        onClicked: {
            if (body.request)
                body.request.close();
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: width / 2
            color: Theme.palette.onSurface
            opacity: closeButton.down ? 0.12 : closeButton.hovered ? 0.06 : 0
        }

        contentItem: IconGlyph {
            text: "\ue85e"
            color: Theme.palette.onSurface
        }
    }
}
