// An empty box of a fixed width, between the items of a row. It is one pixel
// high: Column and Row leave out items without area.
import QtQuick

Item {
    implicitWidth: width
    implicitHeight: 1
}
