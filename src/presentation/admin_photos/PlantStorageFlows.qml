// Opens the storage overview of one catalogue plant over `context`.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    // Made on first use: the sheet imports this module, so naming it as a type here would
    // make the module's singleton and the sheet depend on each other when either loads.
    property Component sheet: null

    function showPlantStorageOverview(context, plantId, nameLatin) {
        if (!sheet)
            sheet = Qt.createComponent("PlantStorageOverviewSheet.qml")
        return Dialogs.open(sheet, context, {plantId: plantId, nameLatin: nameLatin || ""})
    }
}
