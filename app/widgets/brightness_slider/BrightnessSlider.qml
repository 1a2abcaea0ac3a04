// The colour picker's brightness: its track runs from black to the colour.
import QtQuick
import Fenwa

ColourSlider {
    objectName: "brightnessSlider"
    trackStart: "black"
    Accessible.name: "Brightness"
}
