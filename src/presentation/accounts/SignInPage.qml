// Where a user without a session lands: sign-in with an outside provider in
// the browser, with e-mail and password in a sheet, or a new account.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "signInPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The provider check answers on the next turn; the Google area stays empty until then.
    property bool googleChecked: false
    property bool googleAvailable: false

    title: qsTr("welcome")
    subtitle: qsTr("please_register_or_sign_in")

    function showEmailLoginSheet() {
        const sheet = loginSheet.createObject(page)
        sheet.open()
        return sheet
    }

    SignInController {
        id: controller
        objectName: "signInController"
    }

    Component {
        id: loginSheet
        LoginBottomSheet {
            onClosed: destroy()
        }
    }

    SocialSignInButton {
        objectName: "appleSignInButton"
        Layout.fillWidth: true
        provider: "apple"
        text: qsTr("tSIGN_IN_WITH_APPLE")
        onClicked: controller.signInWith(provider)
    }
    // The Google area keeps its place from the start and stays empty until the provider
    // check has answered: the legal notice below never moves and never lies over the button.
    Item {
        objectName: "googleArea"
        Layout.fillWidth: true
        implicitHeight: googleButton.implicitHeight
        SocialSignInButton {
            id: googleButton
            objectName: "googleSignInButton"
            anchors.fill: parent
            visible: page.googleChecked && page.googleAvailable
            provider: "google"
            text: qsTr("tSIGN_IN_WITH_GOOGLE")
            onClicked: controller.signInWith(provider)
        }
        Label {
            objectName: "googleMissingText"
            anchors.centerIn: parent
            width: parent.width
            visible: page.googleChecked && !page.googleAvailable
            text: qsTr("tGOOGLE_NOT_AVAILABLE")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 12
        }
    }

    LegalNoticeBox {
        Layout.fillWidth: true
        Layout.margins: 10
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: page.Material.dividerColor
    }
    LoginCustomButton {
        objectName: "emailSignInButton"
        Layout.fillWidth: true
        text: qsTr("sign_in_with_email")
        leadingImage: "qrc:/assets/logos/Hortana_logo-solo2.png"
        onClicked: page.showEmailLoginSheet()
    }
    Button {
        objectName: "registerLink"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTr("no_account_register_here")
        onClicked: AccountActions.pushPage("RegisterPage")
    }
    Button {
        objectName: "testAccountLink"
        Layout.alignment: Qt.AlignHCenter
        visible: controller.testAccountAvailable
        flat: true
        font.pixelSize: 12
        text: qsTr("tTEST_ACCOUNT_SHORTCUT")
        onClicked: AccountActions.openRoute("SignUpRoute")
    }

    Component.onCompleted: {
        controller.start()
        // The page may be gone by then: a link or a route opened at once replaces it.
        Qt.callLater(function() {
            if (!page)
                return
            page.googleAvailable = true
            page.googleChecked = true
        })
    }
}
