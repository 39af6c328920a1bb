// A short-cut for trying the verification step with the test account of the settings.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

Page {
    id: page
    objectName: "signUpPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 200

        Button {
            objectName: "signUpLoginButton"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: qsTr("login")
            onClicked: AccountActions.pushPage("SignInPage")
        }
        Button {
            objectName: "signUpOnboardingButton"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: qsTr("onboarding")
            onClicked: AccountActions.openTestVerification()
        }
    }
}
