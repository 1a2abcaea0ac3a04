// The part of a page frame that holds the page's content. A horizontal drag
// on it is taken and ignored, so that it moves nothing behind the page.
import QtQuick

Item {
    DragHandler {
        target: null
        yAxis.enabled: false
    }
}
