// A setup screen's picture from the asset bundle, centred, at most `size`
// pixels across, scaled down (never up) when the screen has less room.
import QtQuick
import Fenwa

Item {
    id: frame

    // An asset path of the bundle, such as "assets/images/welcome.png".
    property string picture
    property real size: 160

    implicitWidth: size
    implicitHeight: size

    Image {
        objectName: "setupPicture"
        anchors.fill: parent
        source: Assets.url(frame.picture)
        sourceSize.width: 240
        sourceSize.height: 240
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
