// What goes on with a garden plant in the garden's present season phase: blooming,
// fruiting, ready for harvest, time for pruning, and the link to the pruning coach.
// Nothing without any of them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.GardenPlant

Rectangle {
    id: box
    objectName: "plantSeasonStatus"

    property GardenPlantHandle plant: null
    readonly property var lines: plant ? plant.statusLines : []
    readonly property bool coachLink: plant !== null && plant.showsCoachLink

    visible: lines.length > 0 || coachLink
    implicitHeight: visible ? column.implicitHeight + 24 : 0
    radius: 8
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.06)
    border.color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.3)

    Column {
        id: column
        x: 12
        y: 12
        width: box.width - 24
        spacing: 6
        Repeater {
            model: box.lines
            Label {
                objectName: "seasonStatusLine"
                width: column.width
                wrapMode: Text.Wrap
                text: GardenPlantDialogs.joined(modelData.parts)
                color: modelData.colour
                font.weight: Font.DemiBold
            }
        }
        Row {
            objectName: "pruningCoachLink"
            visible: box.coachLink
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: box.plant && box.plant.prunedThisPhase ? "check_circle" : "play_circle"
                font.family: "Material Icons"
                font.pixelSize: 18
                color: box.plant && box.plant.prunedThisPhase ? "#4CAF50" : box.Material.primary
            }
            Label {
                objectName: "pruningCoachText"
                anchors.verticalCenter: parent.verticalCenter
                text: box.plant && box.plant.prunedThisPhase ? qsTr("tTREE_PRUNED_THIS_SEASON") : qsTr("tPRUNE_START_GUIDE_NOW")
                font.bold: true
                font.underline: !(box.plant && box.plant.prunedThisPhase)
                color: box.plant && box.plant.prunedThisPhase ? "#4CAF50" : box.Material.primary
                TapHandler {
                    enabled: box.plant !== null && !box.plant.prunedThisPhase
                    onTapped: Destinations.activate({verb: "push", route: "PruningCoachRoute",
                                                     args: {gardenPlantId: box.plant.gardenPlantId,
                                                            mode: box.plant.pruningMode}})
                }
            }
        }
    }
}
