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
        scale: side > 0 && animation.width > 0 ? side / animation.width : 1
        transformOrigin: Item.TopLeft
        source: "qrc:/assets/animations/image_loading.json"
        loops: LottieAnimation.Infinite
        autoPlay: true
    }
}
