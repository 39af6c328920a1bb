// A whole garden's plants as one tile per plant type and one for the staple crops; a tile
// opens the plant list dialog of its plants. Future mode counts the living plants only.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Item {
    id: widget
    objectName: "gardenPlantsByType"

    property GardenHandle garden
    readonly property bool futureMode: RootFutureMode.provider ? RootFutureMode.provider.isFutureMode : false
    readonly property var tiles: {
        if (!widget.garden)
            return []
        widget.garden.plantCount
        return DashboardFigures.typeTiles(widget.garden.plants, widget.futureMode, true)
    }

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight
    width: parent ? parent.width : implicitWidth

    function openTile(tile) {
        Dialogs.open(listDialog, widget, {garden: widget.garden, gardenPlants: tile.plants,
                                          plantTypeName: tile.category, categoryKey: tile.growTypeKey})
    }

    CenteredFlow {
        id: flow
        width: widget.width
        Repeater {
            model: widget.tiles
            Row {
                spacing: 12
                Rectangle {
                    objectName: "stapleSeparator"
                    visible: modelData.staple
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1.5
                    height: 60
                    color: Qt.rgba(0, 0, 0, 0.26)
                }
                PlantTypeTile {
                    objectName: modelData.staple ? "stapleCropTile" : "plantTypeTile_" + modelData.growTypeKey
                    imagePath: modelData.icon
                    count: modelData.count
                    onTapped: widget.openTile(modelData)
                }
            }
        }
    }

    Component {
        id: listDialog
        PlantListDialog {}
    }
}
