// The dialogs of a password recovery: a message under the title
// "forgot_password", and the code dialog for the one-time code from the reset
// mail (its field keeps a typed code when the dialog opens again).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: dialogs
    // Only the dialogs show, above every page; this holder takes no room where it is placed.
    visible: false

    signal codeEntered(string code)

    function showMessage(key) {
        messageDialog.key = key
        messageDialog.open()
    }
    function askCode() { codeDialog.open() }

    Dialog {
        id: messageDialog
        objectName: "recoveryMessageDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // A fixed width: the wrapped text and the button row would otherwise size each other.
        width: 400
        title: qsTr("forgot_password")
        property string key
        Label {
            objectName: "recoveryMessageText"
            text: qsTr(messageDialog.key)
            wrapMode: Text.WordWrap
            width: parent ? parent.width : 340
        }
        footer: DialogButtonBox {
            Button { objectName: "recoveryMessageOk"; text: qsTr("tOK"); flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
    }

    Dialog {
        id: codeDialog
        objectName: "recoveryCodeDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 420
        title: qsTr("forgot_password")
        onAccepted: dialogs.codeEntered(codeField.text)
        ColumnLayout {
            width: parent ? parent.width : 360
            spacing: 8
            Label { Layout.fillWidth: true; text: qsTr("reset_password_sent"); wrapMode: Text.WordWrap }
            Label { Layout.fillWidth: true; text: qsTr("token_fallback_instruction"); wrapMode: Text.WordWrap; font.pixelSize: 13 }
            TextField {
                id: codeField
                objectName: "recoveryCodeField"
                Layout.fillWidth: true
                placeholderText: qsTr("enter_token_here")
                onAccepted: codeDialog.accept()
            }
        }
        footer: DialogButtonBox {
            Button { objectName: "recoveryCodeOk"; text: qsTr("tOK"); flat: true; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
    }
}
