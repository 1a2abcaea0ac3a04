// Rounds the corners of what lies under it: the area outside a rounded
// rectangle of `radius`, painted in `color` (the colour of the page behind).
import QtQuick
import QtQuick.Shapes

Shape {
    id: corners

    property real radius: 20
    property color color: "white"

    readonly property string outline: {
        const w = width, h = height, r = Math.min(radius, w / 2, h / 2);
        return "M 0 0 H " + w + " V " + h + " H 0 Z " + "M " + r + " 0 H " + (w - r) + " A " + r + " " + r + " 0 0 1 " + w + " " + r + " V " + (h - r) + " A " + r + " " + r + " 0 0 1 " + (w - r) + " " + h + " H " + r + " A " + r + " " + r + " 0 0 1 0 " + (h - r) + " V " + r + " A " + r + " " + r + " 0 0 1 " + r + " 0 Z";
    }

    antialiasing: true

    ShapePath {
        fillColor: corners.color
        strokeWidth: -1
        fillRule: ShapePath.OddEvenFill

        PathSvg {
            path: corners.outline
        }
    }
}
