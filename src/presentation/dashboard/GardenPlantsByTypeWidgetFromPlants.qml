// Given garden plants as one tile per plant type, whatever their status; a tile opens the
// simple list of its plants with their nutrients.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Item {
    id: widget
    objectName: "gardenPlantsByTypeFromPlants"

    property GardenPlantSet gardenPlants
    readonly property var tiles: {
        if (!widget.gardenPlants)
            return []
        widget.gardenPlants.count
        return DashboardFigures.typeTiles(widget.gardenPlants, false, false)
    }

    implicitHeight: flow.implicitHeight
    width: parent ? parent.width : implicitWidth

    CenteredFlow {
        id: flow
        width: widget.width
        Repeater {
            model: widget.tiles
            PlantTypeTile {
                objectName: "plantTypeTile_" + modelData.growTypeKey
                imagePath: modelData.icon
                count: modelData.count
                onTapped: Dialogs.open(simpleDialog, widget, {gardenPlants: modelData.plants, titleKey: modelData.labelKey})
            }
        }
    }

    Component {
        id: simpleDialog
        SimplePlantListDialog {}
    }
}
