// The white picker of a tunable-white light: the kelvin ring and the
// brightness slider. In a window wider than tall the slider stands upright
// to the right of the ring (0 at the bottom, its percentage upright);
// otherwise it lies under the ring.
import QtQuick
import Fenwa

Item {
    id: picker
    objectName: "tunableWhitePicker"

    required property TunableWhiteSheetState sheetState
    // Wider than tall: the slider beside the ring.
    property bool wide: true

    implicitWidth: wide ? ring.width + sliderBox.width : Math.max(ring.width, 300)
    implicitHeight: wide ? Math.max(ring.height, sliderBox.height) : ring.height + 20 + slider.implicitHeight

    TunableWhiteSlider {
        id: ring
        x: picker.wide ? (picker.width - picker.implicitWidth) / 2 : (picker.width - width) / 2
        y: picker.wide ? (picker.height - height) / 2 : 0
        from: picker.sheetState.lowest
        to: picker.sheetState.highest
        value: picker.sheetState.temperature
        centreText: picker.sheetState.kelvinText(ring.position)
        onReleased: value => picker.sheetState.temperatureReleased(value)
    }

    // Beside the ring, the slider turned about the box's middle.
    Item {
        id: sliderBox
        objectName: "tunableWhiteSliderBox"
        x: picker.wide ? ring.x + ring.width : 0
        y: picker.wide ? (picker.height - height) / 2 : ring.height + 20
        width: picker.wide ? 240 : picker.width
        height: picker.wide ? 225 : slider.implicitHeight

        FunctionSlider {
            id: slider
            objectName: "tunableWhiteBrightness"
            width: picker.wide ? sliderBox.width - 40 : Math.min(sliderBox.width, 400)
            x: (sliderBox.width - width) / 2 + (picker.wide ? 30 : 0)
            y: (sliderBox.height - height) / 2 - (picker.wide ? 20 : 0)
            rotation: picker.wide ? -90 : 0
            labelRotation: picker.wide ? 90 : 0
            value: picker.sheetState.brightness
            onReleased: value => picker.sheetState.brightnessReleased(value)
        }
    }
}
