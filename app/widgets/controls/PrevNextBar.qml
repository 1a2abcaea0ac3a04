// The previous/next bar of the audio card: two glyph segments.
import QtQuick
import Fenwa

ActionBar {
    id: prevNext

    signal previous
    signal next

    ActionBarItem {
        objectName: "previousItem"
        glyph: String.fromCodePoint(59421)
        verticalPadding: 8
        horizontalPadding: 16
        onClicked: prevNext.previous()
    }

    ActionBarItem {
        objectName: "nextItem"
        glyph: String.fromCodePoint(59422)
        verticalPadding: 8
        horizontalPadding: 16
        onClicked: prevNext.next()
    }
}
