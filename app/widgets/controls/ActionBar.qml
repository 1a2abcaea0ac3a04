// A segmented bar: its ActionBarItems in one row, in the given order, with a
// thin divider between neighbours and round outer ends. As narrow as its
// content and centred in whatever room it is given.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Fenwa

Item {
    id: bar

    // The items, in display order.
    default property alias items: row.data
    // The shown ActionBarItems, in display order.
    readonly property var segments: {
        const shown = [];
        const children = row.visibleChildren;
        for (let i = 0; i < children.length; ++i) {
            if (children[i] instanceof ActionBarItem)
                shown.push(children[i]);
        }
        return shown;
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    onSegmentsChanged: {
        for (let i = 0; i < segments.length; ++i) {
            const segment = segments[i] as ActionBarItem;
            segment.roundedStart = i === 0;
            segment.roundedEnd = i === segments.length - 1;
        }
    }

    RowLayout {
        id: row
        anchors.centerIn: parent
        // Room for the dividers.
        spacing: 1
    }

    Repeater {
        model: Math.max(0, bar.segments.length - 1)

        Rectangle {
            required property int index
            objectName: "actionBarDivider"
            x: row.x + (bar.segments[index + 1] as Item).x - 1
            y: row.y
            width: 1
            height: row.height
            color: Theme.palette.background
        }
    }
}
