// A picture that two fingers zoom between 0.8 and 8 times and that springs
// back to its size in 200 ms when they are lifted; on a desktop the mouse
// wheel zooms it too. The zoomed picture may grow past the area.
import QtQuick

Item {
    id: area
    objectName: "zoomArea"

    default property alias content: holder.data
    readonly property real zoom: holder.scale

    readonly property real minimumZoom: 0.8
    readonly property real maximumZoom: 8

    function clamp(value: real): real {
        return Math.min(area.maximumZoom, Math.max(area.minimumZoom, value));
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    PinchHandler {
        id: pinch
        target: null
        property real startZoom: 1
        onActiveChanged: {
            if (active) {
                back.stop();
                startZoom = holder.scale;
            } else {
                back.start();
            }
        }
        onActiveScaleChanged: {
            if (active)
                holder.scale = area.clamp(startZoom * activeScale);
        }
    }

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => {
            back.stop();
            const step = event.angleDelta.y > 0 ? 1.1 : event.angleDelta.y < 0 ? 1 / 1.1 : 1;
            holder.scale = area.clamp(holder.scale * step);
        }
    }

    NumberAnimation {
        id: back
        target: holder
        property: "scale"
        to: 1
        duration: 200
        easing.type: Easing.InOutQuad
    }
}
