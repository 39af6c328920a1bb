// Asks for the name of a snapshot, starting with its default name. Save takes the
// trimmed text or, when that is blank, the default; Enter takes the trimmed text as it
// is. Any other way out gives no name.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "snapshotNameDialog"

    property string defaultName
    // Sent once per opening: a text, or null when no name was chosen.
    signal answered(var name)
    property bool sent: false

    modal: true
    anchors.centerIn: parent
    width: Math.min(380, parent ? parent.width - 32 : 380)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("tSNAPSHOT_NAME_TITLE")

    function answer(name) {
        if (sent)
            return
        sent = true
        answered(name)
        close()
    }

    onOpened: {
        field.text = dialog.defaultName
        field.selectAll()
        field.forceActiveFocus()
    }
    onClosed: answer(null)

    contentItem: TextField {
        id: field
        objectName: "snapshotNameField"
        placeholderText: qsTr("tSNAPSHOT_NAME_HINT")
        onAccepted: dialog.answer(field.text.trim())
    }

    footer: DialogButtonBox {
        Button {
            objectName: "snapshotNameCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.answer(null)
        }
        Button {
            objectName: "snapshotNameSave"
            text: qsTr("tSAVE")
            flat: true
            onClicked: {
                const trimmed = field.text.trim()
                dialog.answer(trimmed === "" ? dialog.defaultName : trimmed)
            }
        }
    }
}
