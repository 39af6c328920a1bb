// Opens the storage overview of one catalogue plant over `context`.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    readonly property Component sheet: Component { PlantStorageOverviewSheet {} }

    function showPlantStorageOverview(context, plantId, nameLatin) {
        return Dialogs.open(sheet, context, {plantId: plantId, nameLatin: nameLatin || ""})
    }
}
