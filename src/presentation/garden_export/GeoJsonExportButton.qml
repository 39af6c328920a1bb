// Writes the positions of the given garden's plants, or of one garden plant, as a
// GeoJSON file for desktop GIS programs and offers it to share.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.GardenExport

Button {
    id: button
    objectName: "geoJsonExport"

    property alias garden: action.garden
    property alias gardenPlant: action.gardenPlant
    readonly property alias exportAction: action

    Layout.fillWidth: true
    text: qsTr("tEXPORT_GEOJSON")
    icon.source: ""
    enabled: !action.busy
    highlighted: true
    onClicked: action.run()

    GeoJsonExportAction {
        id: action
    }
}
