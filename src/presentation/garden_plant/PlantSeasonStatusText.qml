// What goes on with a garden plant in the garden's present season phase: blooming,
// fruiting, ready for harvest, time for pruning, and the link to the pruning coach, ticked
// when the plant was pruned in this phase (`prunedPhases`, from PrunedThisSeasonBuilder).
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
    property var prunedPhases: []
    readonly property var lines: plant ? plant.statusLines : []
    readonly property bool coachLink: plant !== null && plant.showsCoachLink
    readonly property bool prunedThisPhase: plant !== null && prunedPhases.indexOf(plant.seasonPhase) >= 0
    // Its own choice, not whether it is shown: a hidden parent must not take its height away.
    readonly property bool shows: lines.length > 0 || coachLink

    visible: shows
    implicitHeight: shows ? column.implicitHeight + 24 : 0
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
                text: box.prunedThisPhase ? "check_circle" : "play_circle"
                font.family: "Material Icons"
                font.pixelSize: 18
                color: box.prunedThisPhase ? "#4CAF50" : box.Material.primary
            }
            Label {
                objectName: "pruningCoachText"
                anchors.verticalCenter: parent.verticalCenter
                text: box.prunedThisPhase ? qsTr("tTREE_PRUNED_THIS_SEASON") : qsTr("tPRUNE_START_GUIDE_NOW")
                font.bold: true
                font.underline: !(box.prunedThisPhase)
                color: box.prunedThisPhase ? "#4CAF50" : box.Material.primary
                TapHandler {
                    enabled: box.plant !== null && !box.prunedThisPhase
                    onTapped: Destinations.activate({verb: "push", route: "PruningCoachRoute",
                                                     args: {gardenPlantId: box.plant.gardenPlantId,
                                                            mode: box.plant.pruningMode}})
                }
            }
        }
    }
}
