// What an audio zone is playing: a level meter while on (a dimmed record
// while off), the two track lines and the previous / next bar.
pragma ComponentBehavior: Bound
import QtQuick
import Fenwa

Item {
    id: card
    objectName: "audioCard"

    property bool active: false
    property string trackLineOne
    property string trackLineTwo

    signal previous
    signal next

    implicitWidth: 300
    implicitHeight: content.implicitHeight

    // Elevation 1.
    Repeater {
        model: 2

        Rectangle {
            required property int index
            x: -index * 0.5
            y: 1 + index * 0.5
            width: card.width + index
            height: card.height + index
            radius: 12
            antialiasing: true
            color: "black"
            opacity: 0.12 - index * 0.05
        }
    }

    // The sheet's surface, lifted as a card is: a touch of the primary colour.
    Rectangle {
        anchors.fill: parent
        radius: 12
        antialiasing: true
        color: Qt.tint(Theme.palette.colour(20), Qt.rgba(Theme.palette.colour(1).r, Theme.palette.colour(1).g, Theme.palette.colour(1).b, 0.05))
    }

    Column {
        id: content
        width: parent.width
        topPadding: 16

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150

            AudioPlayingAnimation {
                anchors.centerIn: parent
                width: 96
                height: 96
                visible: card.active
                color: Theme.palette.colour(1)
            }

            TintedPicture {
                objectName: "audioOffPicture"
                anchors.fill: parent
                visible: !card.active
                asset: "assets/images/audio_off.png"
                color: Theme.palette.colour(26)
            }
        }

        Text {
            objectName: "audioTrackLineOne"
            width: parent.width - 32
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: card.trackLineOne
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: Theme.text.semiBoldLargeAlt.color
        }

        Text {
            objectName: "audioTrackLineTwo"
            width: parent.width - 32
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            text: card.trackLineTwo
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Theme.text.regular.weight
            color: Theme.text.regular.color
        }

        Item {
            width: 1
            height: 12
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 170
            height: prevNext.implicitHeight

            PrevNextBar {
                id: prevNext
                anchors.centerIn: parent
                previousName: "Previous preset"
                nextName: "Next preset"
                onPrevious: card.previous()
                onNext: card.next()
            }
        }

        Item {
            width: 1
            height: 16
        }
    }
}
