// The function cards of a tab in equal columns: every card keeps its
// FunctionBlocAdaptor (and so its live state) for as long as its row stays in
// the model, whatever else changes.
pragma ComponentBehavior: Bound
import QtQuick
import Fenwa

Flow {
    id: grid
    objectName: "mainFunctionGrid"

    // A FunctionFilterModel (or the whole function model).
    required property var model
    property bool showRoom: false
    property bool reorderable: false
    // A card moved from one position to another.
    signal reordered(int from, int to)

    // Two or more columns of at least 184 px across the window, 4 px apart.
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property int columns: Math.max(2, Math.floor((windowWidth - 2) / 184))
    readonly property int cellWidth: Math.floor((windowWidth - 2 - (columns - 1) * 4) / columns)

    Repeater {
        model: grid.model

        MainFunctionCard {
            width: grid.cellWidth
            showRoom: grid.showRoom
        }
    }
}
