// Scrollable container for a tab's content: vertical flick only, with a 3 px
// inset left and right and 16 px of padding at the top and bottom.
import QtQuick
import QtQuick.Controls.Basic

Flickable {
    id: tab
    objectName: "tabScreen"

    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: column.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 3
        width: tab.width - 6
        topPadding: 16
        bottomPadding: 16
    }
}
