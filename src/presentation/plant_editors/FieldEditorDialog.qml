// One value of the plant editor in a small dialog: the text edits the editor's value at
// once; "save" closes and lets the screen refresh, "cancel" only closes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "fieldEditorDialog"

    property string key
    property string label
    property string text
    // Called with every edit of the text, and once on "save".
    property var edited: function(text) {}
    property var saved: function(text) {}

    title: label
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    onOpened: field.forceActiveFocus()

    TextField {
        id: field
        objectName: "fieldEditorText"
        width: parent.width
        placeholderText: dialog.label
        text: dialog.text
        selectByMouse: true
        onTextEdited: dialog.edited(text)
        onAccepted: saveButton.clicked()
    }

    footer: DialogButtonBox {
        Button {
            objectName: "fieldEditorCancel"
            flat: true
            text: qsTr("tCANCEL")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            id: saveButton
            objectName: "fieldEditorSave"
            highlighted: true
            text: qsTr("tSAVE")
            onClicked: {
                Log.debug("ui", "Saved field: " + dialog.key)
                dialog.saved(field.text)
                dialog.close()
            }
        }
        onRejected: dialog.close()
    }
}
