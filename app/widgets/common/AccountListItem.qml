// The account's row of the drawer: the application's picture in a circle;
// then, with an account, the first name over the e-mail address (a tap logs
// out); without one, a "Login" button that opens the cloud sign-in.
import QtQuick
import QtQuick.Controls.Basic
import Fenwa

AbstractButton {
    id: item
    objectName: "accountListItem"

    property string email
    property string firstName
    property bool hasAccount: false
    // Tapping the row with an account.
    signal logout
    // Where "Login" goes; the application's navigator unless given.
    property AppNavigator navigator: AppContext.navigator

    hoverEnabled: hasAccount
    implicitWidth: 320
    implicitHeight: Math.max(picture.height + 32, account.implicitHeight + 16)

    onClicked: {
        if (hasAccount)
            logout();
    }

    Item {
        anchors.fill: parent
        // The application's picture, clipped to a circle of radius 22.
        Canvas {
            id: picture
            objectName: "accountListItemPicture"

            readonly property url source: Assets.url("assets/icons/ic_launcher.png")

            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44

            Component.onCompleted: loadImage(source)
            onImageLoaded: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                if (!isImageLoaded(source))
                    return;
                context.beginPath();
                context.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI);
                context.closePath();
                context.clip();
                context.drawImage(source, 0, 0, width, height);
            }
        }

        Column {
            id: account
            visible: item.hasAccount
            anchors.left: picture.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter

            Text {
                objectName: "accountListItemFirstName"
                width: parent.width
                text: item.firstName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.text.semiBoldLarge.font
                color: Theme.text.semiBoldLarge.color
            }

            Text {
                objectName: "accountListItemEmail"
                width: parent.width
                text: item.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.text.regular.font
                color: Theme.text.regular.color
            }
        }

        FlatTextButton {
            objectName: "accountListItemLogin"
            visible: !item.hasAccount
            anchors.left: picture.right
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Login"
            onClicked: {
                if (item.navigator)
                    item.navigator.push("/setupCloudSignIn");
            }
        }
    }

    background: TapFeedback {
        control: item
        visible: item.hasAccount
    }
}
