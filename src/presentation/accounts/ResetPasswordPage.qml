// A new password for a user whom a recovery code has just signed in.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "resetPasswordPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    title: qsTr("change_password")
    backArrow: true
    onBack: AccountActions.replaceWithRoute("SignInRoute")

    PasswordController {
        id: controller
        objectName: "resetPasswordController"
        onPasswordUpdated: AccountActions.replaceWithRoute("HomeRoute")
    }
    NewPasswordForm {
        Layout.fillWidth: true
        controller: controller
        fieldLabel: qsTr("please_enter_password")
        lengthError: qsTr("error_weak_password")
        buttonLabel: qsTr("confirm_new_password")
    }
}
