// The export page of one garden plant: its position as GeoJSON.
import QtQuick
import Hortana.GardenExport

ExportPageScaffold {
    id: page
    objectName: "gardenPlantExportPage"

    readonly property var garden: routeArgs.garden || ({})
    readonly property var gardenPlant: routeArgs.gardenPlant || ({})
    heading: qsTr("tEXPORT") + (gardenPlant.plant && gardenPlant.plant.name_common ? " – " + gardenPlant.plant.name_common : "")

    GeoJsonExportButton {
        garden: page.garden
        gardenPlant: page.gardenPlant
    }
}
