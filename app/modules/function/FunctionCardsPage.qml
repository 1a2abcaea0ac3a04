// The active location's functions as one list of cards, with the room on
// each card, so that cards and sheets can be used before the main screen
// with its tabs is there.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

Item {
    id: page
    objectName: "functionCardsPage"

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: cards.implicitHeight + 16
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        FunctionList {
            id: cards
            objectName: "functionCardsPageList"
            x: 1
            y: 8
            width: flick.width - 2
            model: AppContext.functions
            showRoom: true
        }
    }
}
