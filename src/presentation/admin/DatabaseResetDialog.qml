// Asks before the local database is deleted and the app ends: the operations still waiting
// for the cloud are named, as they go with the file.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Admin

Dialog {
    id: dialog
    objectName: "databaseResetDialog"

    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: qsTr("debug.reset_database_title")

    LocalDatabaseReset {
        id: reset
        onFailed: error => SnackBars.show(error, "error")
    }
    Component.onCompleted: reset.load()

    Column {
        width: parent.width
        spacing: 12
        Label {
            objectName: "databaseResetText"
            width: parent.width
            wrapMode: Text.Wrap
            text: qsTr("debug.reset_database_desc")
        }
        Label {
            objectName: "databaseResetPending"
            width: parent.width
            visible: reset.pendingCount > 0
            wrapMode: Text.Wrap
            font.bold: true
            color: Material.color(Material.Red)
            text: I18n.format(qsTr("debug.reset_database_pending"), {count: reset.pendingCount})
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "databaseResetCancel"
            flat: true
            text: qsTr("common.cancel")
            onClicked: dialog.close()
        }
        Button {
            objectName: "databaseResetConfirm"
            flat: true
            text: qsTr("common.confirm")
            onClicked: {
                reset.confirm()
                dialog.close()
            }
        }
    }
}
