// Asks before something is deleted; answers yes or no.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Dialog {
    id: dialog
    objectName: "confirmDeleteDialog"
    property string message
    signal answered(bool yes)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)

    header: Label {
        objectName: "confirmDeleteTitle"
        text: dialog.title
        visible: dialog.title !== ""
        color: Material.color(Material.Red)
        font.pixelSize: 20
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
    }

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
            highlighted: true
            Material.accent: Material.color(Material.Red)
            onClicked: { dialog.close(); dialog.answered(true) }
        }
    }
}
