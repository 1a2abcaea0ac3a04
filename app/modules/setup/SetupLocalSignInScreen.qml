// The address of the central unit to add. Connect reads the unit's
// configurations; its failures arrive as toasts.
import QtQuick
import QtQuick.Layouts
import Fenwa

ToastScreen {
    id: screen
    objectName: "setupLocalSignInScreen"

    Form {
        id: form

        FormControl {
            name: "ip-address"
            value: "192.168.0."
            // Only a host is taken (no port, path or half-typed address);
            // anything else shows the same message as an empty field.
            validators: [
                {
                    name: "required",
                    test: text => AppContext.setupLocalBloc !== null && AppContext.setupLocalBloc.isAddress(text)
                }
            ]
        }
    }

    function submit() {
        const address = form.value("ip-address");
        form.markAllAsTouched();
        if (!form.valid)
            return;
        focusSink.forceActiveFocus();
        AppContext.setupLocalBloc.formSubmitted(address);
    }

    // Takes the focus from the field when the form is sent.
    Item {
        id: focusSink
    }

    SetupAppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(parent.width - 48, 440)
        spacing: 0

        SetupTitle {
            objectName: "setupLocalSignInTitle"
            Layout.fillWidth: true
            text: qsTrId("setupLocalSignInTitle")
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SetupPicture {
                anchors.centerIn: parent
                picture: "assets/images/setup_local_sign_in.png"
                size: Math.min(160, parent.height)
            }
        }

        Text {
            objectName: "setupLocalSignInLabel"
            Layout.fillWidth: true
            text: qsTrId("setupLocalSignInIpAddressLabel")
            textFormat: Text.PlainText
            font: Theme.text.semiBoldLarge.font
            color: Theme.palette.onBackground
        }

        InputField {
            id: address
            objectName: "setupLocalSignInAddress"
            Layout.fillWidth: true
            form: form
            formControlName: "ip-address"
            hint: "192.168.0.x"
            validationMessages: ({
                    required: qsTrId("setupLocalSignInIpAddressRequiredError")
                })
            Keys.onReturnPressed: screen.submit()
            Keys.onEnterPressed: screen.submit()
        }

        LoadingButton {
            objectName: "setupLocalSignInConnectButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.wideGap
            text: qsTrId("setupLocalSignInConnectButton")
            loading: AppContext.setupLocalBloc ? AppContext.setupLocalBloc.signInLoading : false
            onClicked: screen.submit()
        }
    }
}
