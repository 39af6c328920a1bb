// Shown after a registration while the user confirms the address through the
// mailed link; "continue" signs in and goes on through the session check.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "onboardingVerificationPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The account just registered; the password is never shown.
    property string email
    property string password

    title: qsTr("welcome_to_app")
    subtitle: qsTr("please_verify_email_first")

    Button {
        objectName: "verifiedContinueButton"
        Layout.alignment: Qt.AlignHCenter
        highlighted: true
        enabled: !AccountActions.checking
        text: qsTr("verified_continue")
        onClicked: AccountActions.checkSessionAndProceed(page.email, page.password)
    }
    BusyIndicator {
        Layout.alignment: Qt.AlignHCenter
        visible: AccountActions.checking
        running: visible
    }
    Button {
        objectName: "watchTutorialsButton"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTr("watch_tutorials_while_waiting")
        onClicked: AccountActions.openWebsite()
    }
}
