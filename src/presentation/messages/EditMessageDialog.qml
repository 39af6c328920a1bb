// Edits a message's text: the field starts with it and has the focus; "Save" answers with
// the field's whole text, anything else with none.
import QtQuick
import QtQuick.Controls

Dialog {
    id: dialog
    objectName: "editMessageDialog"

    property string text
    signal saved(string text)

    title: qsTr("tEDIT_MESSAGE")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    onOpened: {
        field.text = dialog.text
        field.forceActiveFocus()
    }

    ScrollView {
        anchors.fill: parent
        implicitHeight: Math.min(field.implicitHeight, 5 * 22 + 16)
        TextArea {
            id: field
            objectName: "editMessageField"
            wrapMode: TextArea.Wrap
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "editMessageCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "editMessageSave"
            text: qsTr("tSAVE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: dialog.saved(field.text)
}
