// Creating a new account: e-mail (checked while typing), password, an
// optional referral code, and the terms; then the verification page.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Accounts

AccountScaffold {
    id: page
    objectName: "registerPage"

    title: qsTr("register")
    subtitle: qsTr("create_hortana_account")

    function link(key) {
        return "<a href=\"" + key + "\">" + qsTr(key) + "</a>"
    }
    function submit() { controller.submit(emailField.text, passwordField.text, referralField.text) }

    RegisterController {
        id: controller
        objectName: "registerController"
    }

    TextField {
        id: emailField
        objectName: "registerEmailField"
        Layout.fillWidth: true
        placeholderText: qsTr("email")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onTextEdited: controller.emailEdited(text)
        onAccepted: passwordField.forceActiveFocus()
    }
    Label {
        objectName: "registerEmailError"
        visible: controller.emailError !== ""
        text: qsTr(controller.emailError)
        color: "#d32f2f"
        font.pixelSize: 12
    }
    TextField {
        id: passwordField
        objectName: "registerPasswordField"
        Layout.fillWidth: true
        placeholderText: qsTr("password")
        echoMode: eye.checked ? TextInput.Normal : TextInput.Password
        leftPadding: lock.width + 8
        rightPadding: eye.width + 4
        onTextEdited: controller.passwordEdited(text)
        onAccepted: page.submit()

        Label {
            id: lock
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 20
            text: "lock"
            opacity: 0.7
        }
        ToolButton {
            id: eye
            objectName: "registerPasswordEye"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checkable: true
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 20
            text: checked ? "visibility" : "visibility_off"
        }
    }
    Label {
        objectName: "registerPasswordError"
        visible: controller.passwordError !== ""
        text: qsTr(controller.passwordError)
        color: "#d32f2f"
        font.pixelSize: 12
    }
    TextField {
        id: referralField
        objectName: "registerReferralField"
        Layout.fillWidth: true
        placeholderText: qsTr("tREFERRAL_FIELD_LABEL")
        leftPadding: handshake.width + 8
        text: controller.pendingReferralCode
        font.capitalization: Font.AllUppercase
        inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
        onTextEdited: {
            const upper = text.toUpperCase()
            if (upper !== text) {
                const at = cursorPosition
                text = upper
                cursorPosition = at
            }
        }

        Label {
            id: handshake
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            // The field writes in capitals; the icon's name must stay as it is.
            font.capitalization: Font.MixedCase
            font.pixelSize: 20
            text: "handshake"
            opacity: 0.7
        }
    }
    Label {
        objectName: "registerReferralHelper"
        Layout.fillWidth: true
        text: qsTr("tREFERRAL_FIELD_HELPER")
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        opacity: 0.75
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        CheckBox {
            objectName: "registerTermsCheck"
            checked: controller.termsAccepted
            onToggled: controller.termsAccepted = checked
        }
        Label {
            id: terms
            objectName: "registerTermsText"
            Layout.fillWidth: true
            textFormat: Text.StyledText
            wrapMode: Text.WordWrap
            linkColor: "#1565c0"
            text: qsTr("i_agree_to") + " " + page.link("tTERMS_TITLE") + ", " + page.link("tDISCLAIMER_TITLE")
                  + " " + qsTr("and") + " " + page.link("tPRIVACY_TITLE")
            onLinkActivated: function(key) { AccountActions.openLegal(key) }
            HoverHandler { cursorShape: terms.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
    CustomButton {
        objectName: "registerButton"
        Layout.fillWidth: true
        text: qsTr("register")
        enabled: !controller.submitting
        onClicked: page.submit()
    }
    ProgressBar {
        objectName: "registerProgress"
        Layout.fillWidth: true
        visible: controller.submitting
        indeterminate: true
    }
    Button {
        objectName: "registerBackToLogin"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        text: qsTr("back_to_login")
        onClicked: AccountActions.pushPage("SignInPage")
    }
}
