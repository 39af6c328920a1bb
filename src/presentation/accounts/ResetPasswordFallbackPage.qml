// When a recovery link could not be verified: the e-mail and the mailed code
// typed by hand, then the new password.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "resetPasswordFallbackPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    title: qsTr("reset_password")
    backArrow: true
    onBack: AccountActions.replaceWithRoute("SignInRoute")

    PasswordController {
        id: controller
        objectName: "fallbackPasswordController"
        onPasswordUpdated: AccountActions.replaceWithRoute("SignInRoute")
    }

    TextField {
        id: emailField
        objectName: "fallbackEmailField"
        visible: !controller.verified
        Layout.fillWidth: true
        placeholderText: qsTr("enter_email")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onAccepted: codeField.forceActiveFocus()
    }
    TextField {
        id: codeField
        objectName: "fallbackCodeField"
        visible: !controller.verified
        Layout.fillWidth: true
        placeholderText: qsTr("enter_token_here")
        onAccepted: controller.verifyRecovery(emailField.text, codeField.text)
    }
    Button {
        objectName: "fallbackVerifyButton"
        visible: !controller.verified && !controller.busy
        Layout.alignment: Qt.AlignHCenter
        highlighted: true
        text: qsTr("tVerifyOtp")
        onClicked: controller.verifyRecovery(emailField.text, codeField.text)
    }
    BusyIndicator {
        visible: !controller.verified && controller.busy
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    // The form's own texts, as the cloud service's form has them.
    NewPasswordForm {
        objectName: "fallbackNewPasswordForm"
        visible: controller.verified
        Layout.fillWidth: true
        controller: controller
        fieldLabel: "Enter your password"
        lengthError: "Please enter a password that is at least 6 characters long"
        buttonLabel: "Update Password"
    }
}
