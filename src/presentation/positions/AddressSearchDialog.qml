// Asks for an address: a text field and "cancel" or "tSEARCH"; searching hands the
// typed text, trimmed, to accepted().
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Positions

Dialog {
    id: dialog
    objectName: "addressSearchDialog"

    signal searched(string address)

    title: qsTr("enterAddress")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 420)
    onOpened: field.forceActiveFocus()

    function search() {
        dialog.close()
        const text = field.text.trim()
        if (text !== "")
            dialog.searched(text)
    }

    TextField {
        id: field
        objectName: "addressField"
        width: parent.width
        placeholderText: qsTr("tEnterAddressHint")
        selectByMouse: true
        onAccepted: dialog.search()
    }

    footer: DialogButtonBox {
        Button {
            objectName: "addressCancel"
            text: qsTr("cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "addressSearch"
            text: qsTr("tSEARCH")
            flat: true
            onClicked: dialog.search()
        }
    }
    onRejected: close()
}
