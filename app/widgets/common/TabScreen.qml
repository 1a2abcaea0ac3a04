// The body of a tab: a vertically scrolling list holding the content, 3 px in
// from the sides, 16 px of room above and below.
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
