// The note of a care event: one field that starts with the current note; saving also
// an empty field stores it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "eventNoteDialog"

    property string startText
    readonly property alias text: field.text

    title: qsTr("tADD_NOTE")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    onOpened: field.forceActiveFocus()

    TextField {
        id: field
        objectName: "eventNoteField"
        width: parent.width
        text: dialog.startText
        placeholderText: qsTr("tENTER_NOTE")
        onAccepted: dialog.accept()
    }
    footer: DialogButtonBox {
        Button {
            objectName: "eventNoteCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "eventNoteSave"
            text: qsTr("tSAVE")
            highlighted: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
