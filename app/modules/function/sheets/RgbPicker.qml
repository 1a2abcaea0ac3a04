// The colour picker of an RGB light: the hue ring, 40 px, the saturation
// slider, 20 px, the brightness slider. Everything it shows comes from the
// sheet's state, which also gets every gesture.
import QtQuick
import Fenwa

Column {
    id: picker
    objectName: "rgbPicker"

    required property RgbSheetState sheetState

    RgbSlider {
        anchors.horizontalCenter: parent.horizontalCenter
        value: picker.sheetState.ringValue
        currentColour: picker.sheetState.currentColour
        onReleased: value => picker.sheetState.ringReleased(value)
        onInnerTapped: view => picker.sheetState.innerTapped(view)
    }

    Item {
        width: 1
        height: 40
    }

    SaturationSlider {
        id: saturation
        width: picker.width
        value: picker.sheetState.saturation
        colour: picker.sheetState.saturationColour
        trackStart: picker.sheetState.saturationTrackStart
        trackEnd: picker.sheetState.saturationColour
        labelColour: picker.sheetState.saturationLabelColour
        label: picker.sheetState.saturationLabel
        onMoved: picker.sheetState.saturationMoved(saturation.value)
        onReleased: value => picker.sheetState.saturationReleased(value)
    }

    Item {
        width: 1
        height: 20
    }

    BrightnessSlider {
        id: brightness
        width: picker.width
        value: picker.sheetState.brightness
        colour: picker.sheetState.brightnessColour
        trackEnd: picker.sheetState.brightnessColour
        labelColour: picker.sheetState.brightnessLabelColour
        label: picker.sheetState.brightnessLabel
        onMoved: picker.sheetState.brightnessMoved(brightness.value)
        onReleased: value => picker.sheetState.brightnessReleased(value)
    }
}
