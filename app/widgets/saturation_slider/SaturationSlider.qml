// The colour picker's saturation: its track runs from the colour's grey to
// the colour at full saturation.
import QtQuick
import Fenwa

ColourSlider {
    objectName: "saturationSlider"
    Accessible.name: "Saturation"
}
