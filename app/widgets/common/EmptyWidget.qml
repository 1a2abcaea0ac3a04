// What a list shows when it has nothing: a text and under it a picture of the
// asset bundle, centred vertically, 20 px in from every side. The picture is
// drawn at its pixel size divided by `scale`, covering that box.
import QtQuick
import Fenwa

Item {
    id: empty
    objectName: "emptyWidget"

    // An asset path of the bundle, such as "assets/images/Info_240px.png".
    property string picture
    property string text
    // How many pixels of the picture make one logical pixel. (This `scale`
    // is the picture's: the view itself is never scaled.)
    property real scale: 1

    implicitWidth: column.implicitWidth + 2 * Theme.length.largeGap
    implicitHeight: column.implicitHeight + 2 * Theme.length.largeGap

    Column {
        id: column
        anchors.verticalCenter: parent.verticalCenter
        x: Theme.length.largeGap
        width: empty.width - 2 * Theme.length.largeGap
        spacing: Theme.length.largeGap

        Text {
            objectName: "emptyWidgetText"
            width: column.width
            text: empty.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Theme.text.regular.font
            color: Theme.text.regular.color
        }

        Image {
            objectName: "emptyWidgetPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            source: Assets.url(empty.picture)
            width: empty.scale > 0 ? implicitWidth / empty.scale : 0
            height: empty.scale > 0 ? implicitHeight / empty.scale : 0
            fillMode: Image.PreserveAspectCrop
            smooth: true
            mipmap: true
        }
    }
}
