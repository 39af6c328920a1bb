// Where a garden plant stands: its position panel as a collapsible section titled
// "tPOSITION" (the map is made only while it is open) or as a plain column. Each save
// and a delete hand the new geo data to saved().
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Positions

Column {
    id: root
    objectName: "gardenPlantPositionTile"

    property var gardenPlant: ({})
    property bool asExpansionTile: false
    property real mapHeight: 300
    property bool allowFullscreen: false
    signal saved(var geoData)

    width: parent ? parent.width : implicitWidth

    Component {
        id: panel
        GardenPlantPositionPanel {
            width: root.width
            gardenPlant: root.gardenPlant
            mapHeight: root.mapHeight
            allowFullscreen: root.allowFullscreen
            onSaved: geoData => root.saved(geoData)
        }
    }

    CustomExpansionTile {
        id: section
        objectName: "positionSection"
        visible: root.asExpansionTile
        width: root.width
        title: qsTr("tPOSITION")
        titleFont: Qt.font({pixelSize: 18, bold: true})
        Loader {
            width: root.width
            active: root.asExpansionTile && section.expanded
            sourceComponent: panel
        }
    }
    Loader {
        width: root.width
        active: !root.asExpansionTile
        sourceComponent: panel
    }
}
