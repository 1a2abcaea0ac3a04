// The previous/next bar of the audio card: two glyph segments.
import QtQuick
import Fenwa

ActionBar {
    id: prevNext

    // What the two items do, for assistive technology.
    property string previousName
    property string nextName: qsTrId("setupNextButton")

    signal previous
    signal next

    ActionBarItem {
        objectName: "previousItem"
        glyph: String.fromCodePoint(59421)
        accessibleName: prevNext.previousName
        verticalPadding: 8
        horizontalPadding: 16
        onClicked: prevNext.previous()
    }

    ActionBarItem {
        objectName: "nextItem"
        glyph: String.fromCodePoint(59422)
        accessibleName: prevNext.nextName
        verticalPadding: 8
        horizontalPadding: 16
        onClicked: prevNext.next()
    }
}
