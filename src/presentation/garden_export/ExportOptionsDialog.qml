// The report's options dialog: the configuration manager, closed by Cancel and by
// Export, which hands the dialog's choices on in `confirmed`.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.GardenExport

Dialog {
    id: dialog
    objectName: "exportOptionsDialog"

    property var garden: ({})
    // The options as they are when Export is pressed.
    signal confirmed(ExportConfigManagerModel options)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 528, 528)
    height: Math.min(parent ? parent.height - 32 : 720, 720)
    title: qsTr("tEXPORT_OPTIONS")

    contentItem: ExportConfigManager {
        id: manager
        garden: dialog.garden
        onConfirmed: {
            dialog.confirmed(manager.model)
            dialog.close()
        }
        onCancelled: dialog.close()
    }
}
