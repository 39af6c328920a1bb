// The new-password form of the reset pages: one hidden password field with a
// lock, at least six characters, and a bold button that sets the password.
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Accounts

ColumnLayout {
    id: form
    objectName: "newPasswordForm"

    property string fieldLabel
    property string lengthError
    property string buttonLabel
    property string errorShown
    // The page's password controller; its passwordUpdated() is the success.
    property PasswordController controller

    spacing: 8

    function submit() {
        if (!form.controller.acceptable(field.text)) {
            form.errorShown = form.lengthError
            return
        }
        form.errorShown = ""
        form.controller.updatePassword(field.text)
    }

    TextField {
        id: field
        objectName: "newPasswordField"
        Layout.fillWidth: true
        placeholderText: form.fieldLabel
        echoMode: TextInput.Password
        passwordCharacter: "•"
        leftPadding: lock.width + 8
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        onTextEdited: form.errorShown = ""
        onAccepted: form.submit()
        Label {
            id: lock
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 20
            text: "lock"
            opacity: 0.7
        }
    }
    Label {
        objectName: "newPasswordError"
        Layout.fillWidth: true
        visible: form.errorShown !== ""
        text: form.errorShown
        wrapMode: Text.WordWrap
        color: "#d32f2f"
        font.pixelSize: 12
    }
    Button {
        objectName: "newPasswordButton"
        Layout.fillWidth: true
        highlighted: true
        enabled: !form.controller.busy
        text: form.buttonLabel
        font.bold: true
        onClicked: form.submit()
    }
}
