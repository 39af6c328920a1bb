// A signed-in user changes the password by giving the current one; the
// recovery by e-mail and code is the way out for a forgotten one.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "changePasswordPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    title: qsTr("change_password")
    backArrow: true
    onBack: AccountActions.popPage()

    PasswordController {
        id: controller
        objectName: "changePasswordController"
        onNeedsEmailFirst: dialogs.showMessage("please_enter_email_first")
        onResetFailed: dialogs.showMessage("reset_password_failed")
        onResetSent: dialogs.askCode()
    }

    Repeater {
        id: fields
        model: ["current_password", "new_password", "confirm_new_password"]
        TextField {
            objectName: "changePasswordField_" + modelData
            Layout.fillWidth: true
            placeholderText: qsTr(modelData)
            echoMode: TextInput.Password
            passwordCharacter: "•"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        }
    }
    Button {
        objectName: "changePasswordButton"
        visible: !controller.busy
        Layout.alignment: Qt.AlignHCenter
        highlighted: true
        text: qsTr("change_password")
        onClicked: controller.changePassword(fields.itemAt(0).text, fields.itemAt(1).text, fields.itemAt(2).text)
    }
    BusyIndicator {
        visible: controller.busy
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    Button {
        objectName: "changePasswordForgotButton"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTr("forgot_password")
        onClicked: controller.forgotPassword()
    }

    RecoveryDialogs {
        id: dialogs
        onCodeEntered: function(code) { controller.verifyCode(code) }
    }
}
