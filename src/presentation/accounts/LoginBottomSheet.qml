// The sheet for signing in with e-mail and password, which also mails a
// password-reset link and takes the one-time code from that mail.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Accounts

Popup {
    id: sheet
    objectName: "loginBottomSheet"

    parent: Overlay.overlay
    modal: true
    focus: true
    width: Math.min(parent ? parent.width : 640, 640)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    height: Math.min(implicitHeight, parent ? parent.height : implicitHeight)
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: sheet.Material.background
        radius: 16
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.OutCubic } }

    function submit() { controller.signIn(emailField.text, passwordField.text) }

    LoginSheetController {
        id: controller
        objectName: "loginSheetController"
        onSignedIn: sheet.close()
        onNeedsEmailFirst: dialogs.showMessage("please_enter_email_first")
        onResetFailed: dialogs.showMessage("reset_password_failed")
        onResetSent: dialogs.askCode()
    }

    contentItem: ColumnLayout {
        spacing: 8

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 36
            implicitHeight: 4
            radius: 2
            color: sheet.Material.hintTextColor
        }
        TextField {
            id: emailField
            objectName: "loginEmailField"
            Layout.fillWidth: true
            placeholderText: qsTr("email")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            focus: true
            onTextEdited: controller.clearError()
            onAccepted: passwordField.forceActiveFocus()
        }
        Label {
            objectName: "loginEmailError"
            visible: controller.emailError !== ""
            text: qsTr(controller.emailError)
            color: "#d32f2f"
            font.pixelSize: 12
        }
        TextField {
            id: passwordField
            objectName: "loginPasswordField"
            Layout.fillWidth: true
            placeholderText: qsTr("password")
            echoMode: eye.checked ? TextInput.Normal : TextInput.Password
            rightPadding: eye.width + 4
            onTextEdited: controller.clearError()
            onAccepted: sheet.submit()

            ToolButton {
                id: eye
                objectName: "loginPasswordEye"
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
            objectName: "loginPasswordError"
            visible: controller.passwordError !== ""
            text: qsTr(controller.passwordError)
            color: "#d32f2f"
            font.pixelSize: 12
        }
        Label {
            objectName: "forgotPasswordLink"
            Layout.alignment: Qt.AlignRight
            text: qsTr("forgot_password")
            color: "#00897b"
            font.pixelSize: 12
            font.bold: true
            TapHandler { onTapped: controller.forgotPassword() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        CustomButton {
            objectName: "loginSignInButton"
            Layout.fillWidth: true
            text: qsTr("sign_in")
            enabled: !controller.busy
            onClicked: sheet.submit()
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: controller.busy
            indeterminate: true
        }
        Label {
            objectName: "loginErrorText"
            Layout.fillWidth: true
            visible: controller.errorKey !== ""
            text: qsTr(controller.errorKey)
            color: "#d32f2f"
            font.pixelSize: 13
            font.weight: Font.Medium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }

    RecoveryDialogs {
        id: dialogs
        onCodeEntered: function(code) { controller.verifyCode(code) }
    }
}
