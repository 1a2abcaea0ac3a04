// One modal bottom sheet over the window: a dimmed backdrop and a panel
// rising from the bottom edge that holds `body`. A dismissable sheet goes on
// a tap outside it, on Escape and when dragged down; close() ends it from
// code. A plain sheet is at most 9/16 of the window high, a scroll-controlled
// one may fill it; a body taller than the panel scrolls inside it. A
// draggable sheet starts at a share of the window's height and is resized by
// dragging, snapping to its smallest and largest share; dragged below its
// closing share it closes and takes the navigator back to its route.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

FocusScope {
    id: sheet
    objectName: "bottomSheet"

    property bool dismissable: true
    property bool scrollControlled: false
    property bool draggable: false
    property draggableSheetOptions draggableOptions
    // What the sheet shows (a QML file), made with `bodyProperties` when the
    // sheet opens.
    property url bodySource
    // The PIN request a PIN sheet answers; none for a function sheet.
    property PincodeRequest pincodeRequest: null
    property var bodyProperties: ({})
    readonly property Item bodyItem: loader.item as Item
    // From close() until it has gone.
    property bool closing: false
    // 0 while hidden, 1 while fully shown.
    property real shown: 0
    // How far a drag has pulled the panel down.
    property real dragOffset: 0
    // The panel's height as the body asks for it.
    readonly property real maximumHeight: scrollControlled || draggable ? height : height * 9 / 16
    // The share of the height a draggable sheet takes.
    property real draggableShare: draggableOptions.initialSize
    // The panel's height on screen; a draggable sheet's body fills it.
    readonly property real panelHeight: panel.height

    // A tap outside, Escape or a drag ended it (not close()).
    signal dismissed
    // It has gone; the presenter destroys it.
    signal finished

    // How deep the navigator's stack was when the sheet opened: a page
    // pushed over it hides the sheet until the page goes; going below closes it.
    property int routeDepth: AppContext.navigator ? AppContext.navigator.depth : 0

    focus: true
    visible: !AppContext.navigator || AppContext.navigator.depth <= routeDepth
    onVisibleChanged: {
        if (visible)
            forceActiveFocus();
    }

    Connections {
        target: AppContext.navigator

        function onStackChanged() {
            if (AppContext.navigator.depth < sheet.routeDepth)
                sheet.close();
        }
    }

    function close() {
        if (closing)
            return;
        closing = true;
        showing.stop();
        hiding.start();
    }

    function dismiss() {
        if (!dismissable || closing)
            return;
        dismissed();
        close();
    }

    Keys.onEscapePressed: event => {
        event.accepted = true;
        dismiss();
    }

    Rectangle {
        id: backdrop
        objectName: "bottomSheetBackdrop"
        anchors.fill: parent
        color: "#8a000000"
        opacity: sheet.shown

        MouseArea {
            anchors.fill: parent
            // Taken in every case, so that nothing under the sheet is reached.
            onClicked: sheet.dismiss()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel
        objectName: "bottomSheetPanel"
        width: Math.min(sheet.width, 640)
        x: (sheet.width - width) / 2
        height: sheet.draggable ? Math.round(sheet.height * sheet.draggableShare) : Math.min(sheet.maximumHeight, Math.max(flick.contentHeight, 1))
        y: sheet.height - height * sheet.shown + sheet.dragOffset

        // Drawn below the radius too, so the bottom corners stay square.
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 28
            antialiasing: true
            color: Theme.palette.surface
        }

        // Presses on the panel do not reach the backdrop.
        MouseArea {
            anchors.fill: parent
        }

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: sheet.bodyItem ? sheet.bodyItem.implicitHeight : 0
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Loader {
                id: loader
                width: flick.width
                // The body takes the keys (the PIN pad's digits) while the sheet has focus.
                focus: true
            }
        }

        DragHandler {
            id: drag
            objectName: "bottomSheetDrag"
            target: null
            enabled: sheet.dismissable || sheet.draggable
            xAxis.enabled: false
            property real startShare: 0
            onActiveChanged: {
                if (active) {
                    startShare = sheet.draggableShare;
                    return;
                }
                if (sheet.draggable) {
                    sheet.settleDraggable();
                } else if (sheet.dragOffset > panel.height / 3) {
                    sheet.dismiss();
                } else {
                    sheet.dragOffset = 0;
                }
            }
            onTranslationChanged: {
                if (sheet.draggable) {
                    const options = sheet.draggableOptions;
                    const share = startShare - translation.y / sheet.height;
                    sheet.draggableShare = Math.max(options.minSize, Math.min(options.maxSize, share));
                    return;
                }
                sheet.dragOffset = Math.max(0, translation.y);
            }
        }
    }

    // A drag let go: the sheet snaps to its smallest or largest share, and
    // closes when what it comes to is below its closing share (snapping
    // to a smallest share of 0 closes it too, rather than leaving an
    // invisible sheet over the window).
    function settleDraggable() {
        const options = draggableOptions;
        let settled = draggableShare;
        if (options.snap && settled >= options.closeBelow)
            settled = settled - options.minSize < options.maxSize - settled ? options.minSize : options.maxSize;
        if (settled < options.closeBelow) {
            dismissed();
            close();
            if (options.closeToRoute.length > 0 && AppContext.navigator && AppContext.navigator.currentRoute !== options.closeToRoute)
                AppContext.navigator.popUntil(options.closeToRoute);
            return;
        }
        draggableShare = settled;
    }

    Behavior on dragOffset {
        enabled: !drag.active
        NumberAnimation {
            duration: 150
            easing.type: Easing.OutCubic
        }
    }

    Behavior on draggableShare {
        enabled: !drag.active
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    NumberAnimation {
        id: showing
        target: sheet
        property: "shown"
        to: 1
        duration: 250
        easing.type: Easing.OutCubic
    }

    NumberAnimation {
        id: hiding
        target: sheet
        property: "shown"
        to: 0
        duration: 200
        easing.type: Easing.InCubic
        onFinished: sheet.finished()
    }

    Component.onCompleted: {
        routeDepth = AppContext.navigator ? AppContext.navigator.depth : 0;
        loader.setSource(bodySource, Object.assign({
            sheet: sheet
        }, bodyProperties));
        showing.start();
        forceActiveFocus();
    }
}
