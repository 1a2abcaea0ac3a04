// The sheet of an audio zone, in the draggable sheet: under the header a
// list that fills the sheet and scrolls: what is playing, the volume
// slider, the power and volume buttons, and the zone's sources and the
// presets of the source now selected.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

FunctionSheetFrame {
    id: frame
    objectName: "audioSheet"

    bodySpacing: 12
    bottomSpacing: 20
    // The whole draggable sheet.
    implicitHeight: frame.sheet ? frame.sheet.panelHeight : 600

    AudioSheetState {
        id: sheetState
        card: frame.card
    }

    Flickable {
        id: list
        objectName: "audioSheetList"
        width: parent.width
        height: Math.max(0, frame.height - frame.header.y - frame.header.height - frame.bodySpacing - frame.bottomSpacing)
        contentWidth: width
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        ScrollBar.vertical: ScrollBar {
            objectName: "audioSheetScrollBar"
            // Always shown while there is something to scroll.
            policy: ScrollBar.AlwaysOn
            visible: list.contentHeight > list.height
            minimumSize: list.height > 0 ? Math.min(1, 18 / list.height) : 0
            padding: 0
            contentItem: Rectangle {
                implicitWidth: 3
                radius: 1.5
                color: Theme.palette.colour(23)
                opacity: 0.6
            }
        }

        Column {
            id: content
            width: list.width

            AudioCard {
                x: 24
                width: parent.width - 48
                active: sheetState.active
                trackLineOne: sheetState.trackLineOne
                trackLineTwo: sheetState.trackLineTwo
                onPrevious: sheetState.previous()
                onNext: sheetState.next()
            }

            Item {
                width: 1
                height: 12
            }

            FunctionSlider {
                objectName: "audioVolumeSlider"
                x: 24
                width: parent.width - 48
                visible: sheetState.sliderShown
                glyph: String.fromCodePoint(sheetState.volumeGlyph)
                value: sheetState.volume
                onReleased: value => sheetState.volumeReleased(value)
            }

            Item {
                width: 1
                height: 16
            }

            AudioVolumeBar {
                x: 40
                width: parent.width - 80
                on: sheetState.volumeBarOn
                onPower: sheetState.togglePower()
                onMinus: sheetState.decrease()
                onMute: sheetState.mute()
                onPlus: sheetState.increase()
            }

            Item {
                width: 1
                height: 16
            }

            SelectionTitle {
                text: "Source"
            }

            Item {
                width: 1
                height: 16
            }

            AudioSelectionBar {
                objectName: "audioSourceBar"
                width: parent.width
                items: sheetState.sourceBar
                initialOffset: sheetState.sourceBarOffset
                onTapped: position => sheetState.sourceTapped(position)
            }

            Item {
                width: 1
                height: 16
            }

            SelectionTitle {
                visible: sheetState.presetBar.count > 0
                text: "Preset"
            }

            Item {
                width: 1
                height: 16
            }

            AudioSelectionBar {
                objectName: "audioPresetBar"
                width: parent.width
                items: sheetState.presetBar
                onTapped: position => sheetState.presetTapped(position)
            }
        }
    }

    component SelectionTitle: Text {
        x: 24
        textFormat: Text.PlainText
        font.family: Theme.fontFamily
        font.pixelSize: 16
        font.weight: Theme.text.semiBold.weight
        color: Theme.palette.colour(19)
    }
}
