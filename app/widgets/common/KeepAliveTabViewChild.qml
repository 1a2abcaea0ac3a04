// A tab page whose content keeps living, with its state, while the page is
// not shown: the content is created once with the page and never unloaded;
// a hidden page only stops drawing it.
import QtQuick

Item {
    id: page
    objectName: "keepAliveTabViewChild"

    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
}
