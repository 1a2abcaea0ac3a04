// The loading animation of a camera picture, repeating, filling the space
// it is given.
import QtQuick
import Qt.labs.lottieqt

Item {
    id: loader
    objectName: "imageLoader"

    LottieAnimation {
        id: animation
        // The animation is square: fit it, centred.
        readonly property real side: Math.min(loader.width, loader.height)
        x: (loader.width - side) / 2
        y: (loader.height - side) / 2
        // Qt Lottie draws at the animation's own size: scale it to the space.
        scale: side > 0 && animation.width > 0 ? side / animation.width : 1
        transformOrigin: Item.TopLeft
        source: "qrc:/assets/animations/image_loading.json"
        loops: LottieAnimation.Infinite
        autoPlay: true
    }

    // Qt Lottie's shared render thread can stall an animation when others
    // come and go next to it; going back to the first frame once a turn
    // (2 s, where the animation joins up with itself) sets it going again.
    Timer {
        interval: 2000
        repeat: true
        running: loader.visible && animation.status === LottieAnimation.Ready
        onTriggered: animation.gotoAndPlay(0)
    }
}
