// A setup screen's picture from the asset bundle, centred, at most `size`
// pixels across, scaled down (never up) when the screen has less room.
import QtQuick
import Fenwa

Image {
    // An asset path of the bundle, such as "assets/images/welcome.png".
    property string picture
    property real size: 160

    source: Assets.url(picture)
    sourceSize.width: 240
    sourceSize.height: 240
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    implicitWidth: size
    implicitHeight: size
}
