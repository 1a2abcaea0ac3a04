// An empty box of a fixed height, between the items of a column. It is one
// pixel wide: Column and Row leave out items without area.
import QtQuick

Item {
    implicitWidth: 1
    implicitHeight: height
}
