// The export page of a garden: its plants' positions as GeoJSON.
import QtQuick
import Hortana.GardenExport

ExportPageScaffold {
    id: page
    objectName: "gardenExportPage"

    readonly property var garden: routeArgs.garden || ({})
    heading: qsTr("tEXPORT_GARDEN") + (garden.name ? " – " + garden.name : "")

    GeoJsonExportButton {
        garden: page.garden
    }
}
