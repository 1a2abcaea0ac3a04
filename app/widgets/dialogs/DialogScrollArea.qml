// The content of a dialog that scrolls when it is taller than the room the
// dialog has: a column as wide as the dialog's content.
import QtQuick
import QtQuick.Controls.Basic

Flickable {
    id: area

    default property alias content: column.data

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    contentWidth: width
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        width: area.width
    }
}
