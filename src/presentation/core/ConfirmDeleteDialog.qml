// Asks before something is deleted; answers yes or no.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Dialog {
    id: dialog
    objectName: "confirmDeleteDialog"
    property string message
    signal answered(bool yes)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)

    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: dialog.message
    }
    footer: DialogButtonBox {
        Button {
            objectName: "confirmDeleteNo"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: { dialog.close(); dialog.answered(false) }
        }
        Button {
            objectName: "confirmDeleteYes"
            text: qsTr("tDELETE")
            flat: true
            onClicked: { dialog.close(); dialog.answered(true) }
        }
    }
}
