// What plays on the audio card while the zone is on: bars that rise and
// fall out of step, like a level meter, in `color`. It runs only while
// it can be seen.
pragma ComponentBehavior: Bound
import QtQuick

Item {
    id: meter
    objectName: "audioPlayingAnimation"

    property color color: "black"
    readonly property int bars: 5
    readonly property real barWidth: width / (2 * bars - 1)

    Repeater {
        model: meter.bars

        Rectangle {
            id: bar

            required property int index
            // Each bar's own rhythm, so that they never move together.
            readonly property var phases: [0.55, 0.9, 0.35, 0.75, 0.5]
            readonly property var periods: [620, 840, 700, 920, 760]
            property real level: phases[index]

            x: index * 2 * meter.barWidth
            width: meter.barWidth
            height: Math.max(width, meter.height * (0.18 + 0.82 * level))
            y: meter.height - height
            radius: width / 2
            antialiasing: true
            color: meter.color

            SequentialAnimation on level {
                loops: Animation.Infinite
                running: meter.visible
                NumberAnimation {
                    to: 1 - bar.phases[bar.index] * 0.6
                    duration: bar.periods[bar.index] / 2
                    easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    to: bar.phases[bar.index] * 0.4
                    duration: bar.periods[bar.index] / 2
                    easing.type: Easing.InOutSine
                }
            }
        }
    }
}
