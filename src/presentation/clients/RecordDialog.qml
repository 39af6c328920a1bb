// The frame of a record list's add or edit dialog: a title, the fields, "cancel" and a
// filled "save"; only "save" answers yes, any other way out answers no.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Dialog {
    id: dialog
    property int fieldsWidth: 480
    default property alias fields: column.data
    signal answered(bool yes)

    modal: true
    anchors.centerIn: parent
    width: Math.min(fieldsWidth + 48, parent ? parent.width - 32 : fieldsWidth + 48)
    property bool saved: false
    onClosed: answered(saved)

    header: Label {
        text: dialog.title
        font.pixelSize: 20
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
    }
    Column {
        id: column
        width: parent.width
        spacing: 12
    }
    footer: DialogButtonBox {
        Button {
            objectName: "recordDialogCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "recordDialogSave"
            text: qsTr("tSAVE")
            highlighted: true
            onClicked: { dialog.saved = true; dialog.close() }
        }
    }
}
