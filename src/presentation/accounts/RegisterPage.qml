// Creating a new account with e-mail and password.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "registerPage"

    title: qsTr("register")

    Button {
        objectName: "registerBackToLogin"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTr("back_to_login")
        onClicked: AccountActions.pushPage("SignInPage")
    }
}
