// Sign-in to the cloud with e-mail and password. The boxes under the form
// say why a sign-in did not go ahead (refused credentials, terms not
// accepted); other failures arrive as toasts.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Shapes
import Fenwa

ToastScreen {
    id: screen
    objectName: "setupCloudSignInScreen"

    readonly property alias model: signIn

    SetupCloudSignInScreenModel {
        id: signIn
    }

    Form {
        id: form

        FormControl {
            id: email
            name: "email"
            validators: [
                {
                    type: "required"
                },
                {
                    type: "email"
                }
            ]
            onValueChanged: signIn.formValueChanged()
        }

        FormControl {
            id: password
            name: "password"
            validators: [
                {
                    type: "required"
                }
            ]
            onValueChanged: signIn.formValueChanged()
        }
    }

    function submit() {
        form.markAllAsTouched();
        if (signIn.signInPressed(email.value, password.value, email.valid && password.valid, terms.checked))
            focusSink.forceActiveFocus();
    }

    // Takes the focus from the fields when the form is sent.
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
        anchors.bottomMargin: 32
        width: Math.min(parent.width - 48, 440)
        spacing: 0

        SetupTitle {
            objectName: "setupCloudSignInTitle"
            Layout.fillWidth: true
            text: qsTrId("setupCloudSignInTitle")
        }

        SetupLink {
            objectName: "setupCloudCreateAccount"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.length.gap
            text: qsTrId("setupCloudCreateAccount")
            onClicked: AppContext.setupCloudBloc.createAccountTapped()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 48

            SetupPicture {
                anchors.centerIn: parent
                picture: "assets/images/setup_cloud_sign_in.png"
                size: Math.min(120, parent.height - 16)
            }
        }

        InputField {
            objectName: "setupCloudSignInEmail"
            Layout.fillWidth: true
            form: form
            formControlName: "email"
            hint: qsTrId("setupCloudSignInEmailHint")
            validationMessages: ({
                    required: qsTrId("setupCloudSignInEmailRequiredError"),
                    email: qsTrId("setupCloudSignInEmailRequiredError")
                })
        }

        InputField {
            objectName: "setupCloudSignInPassword"
            Layout.fillWidth: true
            form: form
            formControlName: "password"
            hint: qsTrId("setupCloudSignInPasswordHint")
            hideable: true
            hideToggleName: qsTrId("setupCloudSignInPasswordHint")
            validationMessages: ({
                    required: qsTrId("setupCloudSignInPasswordRequiredError")
                })
            Keys.onReturnPressed: screen.submit()
            Keys.onEnterPressed: screen.submit()
        }

        SetupLink {
            objectName: "setupCloudForgotPassword"
            Layout.alignment: Qt.AlignRight
            text: qsTrId("setupCloudForgotPassword")
            onClicked: AppContext.setupCloudBloc.forgotPasswordTapped()
        }

        // The terms: a box to tick and the link to read them.
        RowLayout {
            objectName: "setupCloudTermsAndConditions"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.gap
            spacing: 0

            CheckBox {
                id: terms
                objectName: "setupCloudSignInTerms"
                Accessible.name: qsTrId("setupCloudSignInTermsConditions")
                onToggled: signIn.formValueChanged()

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }

                indicator: Rectangle {
                    objectName: "setupCloudSignInTermsBox"
                    x: terms.leftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 20
                    implicitHeight: 20
                    radius: 4
                    antialiasing: true
                    color: terms.checked ? Theme.palette.primary : "transparent"
                    border.width: 2
                    border.color: terms.checked ? Theme.palette.primary : Theme.palette.onSurfaceVariant

                    // The tick.
                    Shape {
                        anchors.fill: parent
                        visible: terms.checked
                        antialiasing: true
                        layer.enabled: true
                        layer.samples: 4

                        ShapePath {
                            strokeColor: Theme.palette.onPrimary
                            strokeWidth: 2.5
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin
                            startX: 5
                            startY: 10.5
                            PathLine {
                                x: 8.5
                                y: 14
                            }
                            PathLine {
                                x: 15
                                y: 6.5
                            }
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: false
                text: qsTrId("setupCloudSignInTermsConditionsPrefix")
                textFormat: Text.PlainText
                font: Theme.text.regular.font
                color: Theme.palette.onBackground

                TapHandler {
                    onTapped: {
                        terms.toggle();
                        signIn.formValueChanged();
                    }
                }
            }

            SetupLink {
                objectName: "setupCloudTermsLink"
                Layout.fillWidth: false
                leftPadding: 2
                text: qsTrId("setupCloudSignInTermsConditions")
                onClicked: AppContext.setupCloudBloc.termsAndConditionsTapped()
            }

            Item {
                Layout.fillWidth: true
            }
        }

        SetupMessageBox {
            objectName: "setupCloudInvalidCredentials"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.gap
            visible: signIn.showInvalidCredentials
            text: qsTrId("setupCloudSignInInvalidCredentials")
        }

        SetupMessageBox {
            objectName: "setupCloudInvalidTos"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.gap
            visible: signIn.showInvalidTos
            text: qsTrId("setupCloudSignInInvalidTos")
        }

        LoadingButton {
            objectName: "setupCloudSignInButton"
            Layout.fillWidth: true
            Layout.topMargin: Theme.length.wideGap
            text: qsTrId("setupCloudSignInButton")
            loading: signIn.loading
            onClicked: screen.submit()
        }
    }
}
