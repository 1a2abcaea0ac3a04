// Function cards in equal columns, left to right and wrapping downwards.
// Every card owns its function's FunctionBlocAdaptor (and so its bloc) for
// as long as the function stays in `model`: a reordered or filtered model
// moves the card, it does not make a new one.
//
// With `reorderable`, a card is picked up by a 500 ms press and dragged; the
// others make room, and the drop reports reorder(oldIndex, newIndex), where
// newIndex counts in the list after the card was taken out of it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Fenwa

Item {
    id: list
    objectName: "functionList"

    // Any model with a functionId role (AppContext.functions, a FunctionFilterModel).
    property var model: null
    property bool reorderable: false
    property bool showRoom: false
    property real textScale: 1
    // The window's width decides the columns, wherever the list is.
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int cellWidth: CardRules.cellWidth(windowWidth)
    readonly property alias count: order.count
    // The card being dragged, while one is.
    property FunctionCard draggedCard: null

    signal reorder(int oldIndex, int newIndex)

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight

    FunctionOrderModel {
        id: order
        source: list.model
    }

    Flow {
        id: flow
        width: list.width

        move: Transition {
            NumberAnimation {
                properties: "x,y"
                duration: 200
                easing.type: Easing.OutCubic
            }
        }

        Repeater {
            id: repeater
            model: order

            Item {
                id: cell

                required property int functionId
                required property int index
                // Where the drag started.
                property int pickedAt: -1
                readonly property alias bloc: adaptor
                readonly property alias card: card

                objectName: "functionCell"
                width: list.cellWidth
                height: card.implicitHeight
                // The pointer's hover is looked for in the one cell under it
                // only, rather than in every card of the list on every frame
                // that changes something; a card being dragged leaves its cell.
                clip: pickedAt < 0

                FunctionBlocAdaptor {
                    id: adaptor
                    functionId: cell.functionId
                    showRoom: list.showRoom
                }

                FunctionCard {
                    id: card
                    cellWidth: list.cellWidth
                    textScale: list.textScale
                    inputs: adaptor.card
                    opacity: cell.pickedAt >= 0 ? 0.9 : 1
                    scale: cell.pickedAt >= 0 ? 1.04 : 1
                    onTapped: adaptor.cardTapped(card)
                    onIconTapped: adaptor.iconTapped(card)

                    Behavior on scale {
                        NumberAnimation {
                            duration: 120
                        }
                    }

                    holdable: list.reorderable
                    onHeld: cell.pickUp()
                    onDragMoved: {
                        if (cell.pickedAt < 0)
                            return;
                        const centre = card.mapToItem(flow, card.width / 2, card.height / 2);
                        list.dragTo(cell.index, centre.x, centre.y);
                    }
                    onDragEnded: cell.drop()
                }

                // A light outline where the dragged card will land.
                Rectangle {
                    visible: cell.pickedAt >= 0
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.palette.primary
                    opacity: 0.5
                }

                // While its card is dragged, the cell keeps the card where the
                // pointer has it, whatever the cell's own moves.
                property real lastX: 0
                property real lastY: 0
                onXChanged: {
                    if (pickedAt >= 0)
                        card.x -= x - lastX;
                    lastX = x;
                }
                onYChanged: {
                    if (pickedAt >= 0)
                        card.y -= y - lastY;
                    lastY = y;
                }

                function pickUp() {
                    lastX = x;
                    lastY = y;
                    pickedAt = index;
                    z = 1;
                    card.pressArea.drag.target = card;
                    list.draggedCard = card;
                }

                function drop() {
                    if (pickedAt < 0)
                        return;
                    const from = pickedAt;
                    pickedAt = -1;
                    z = 0;
                    card.pressArea.drag.target = null;
                    card.x = 0;
                    card.y = 0;
                    list.draggedCard = null;
                    if (from !== index)
                        list.reorder(from, index);
                }
            }
        }
    }

    // The place in the list under a point, from the layout's rows (equal
    // columns, each row as tall as its tallest cell) rather than from the
    // cells' positions, which are still moving while they make room.
    function indexAt(x: real, y: real): int {
        const count = repeater.count;
        if (count === 0 || cellWidth <= 0)
            return -1;
        const columns = Math.max(1, Math.floor(flow.width / cellWidth));
        const column = Math.max(0, Math.min(columns - 1, Math.floor(x / cellWidth)));
        let top = 0;
        for (let first = 0; first < count; first += columns) {
            let rowHeight = 0;
            for (let i = first; i < Math.min(count, first + columns); ++i)
                rowHeight = Math.max(rowHeight, repeater.itemAt(i).height);
            if (y < top + rowHeight || first + columns >= count)
                return Math.min(count - 1, first + column);
            top += rowHeight;
        }
        return count - 1;
    }

    // Called by a cell while its card is dragged: the cell moves to the
    // place under the card's centre.
    function dragTo(from: int, centreX: real, centreY: real) {
        const to = indexAt(centreX, centreY);
        if (to >= 0 && to !== from)
            order.move(from, to);
    }
}
