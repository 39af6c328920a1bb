// The plants the gardens' current season phases ask to tend, above the tasks: a closed
// section titled with their number and their gardens' number, opening to a care card per
// plant under its garden's name; nothing at all when no plant needs care.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Home
import Hortana.Season

Column {
    id: section
    objectName: "seasonCareTasksSection"

    // NotesListModel.seasonCare.
    property var care: ({})
    readonly property int plantCount: care.plantCount || 0

    visible: plantCount > 0
    height: visible ? implicitHeight : 0

    CustomExpansionTile {
        id: tile
        objectName: "seasonCareTile"
        width: section.width
        title: qsTr("tPLANTCARETASKS") + " " + section.plantCount + " in " + (section.care.gardenCount || 0) + " "
               + qsTr("tGARDENS")
        titleFont: Qt.font({pixelSize: 20, weight: Font.Bold})
        lazyContent: Component {
            Column {
                width: tile.width
                Repeater {
                    model: section.care.gardens || []
                    Column {
                        id: gardenBlock
                        required property var modelData
                        width: tile.width
                        GardenDivider {
                            x: 12
                            width: parent.width - 24
                            gardenName: gardenBlock.modelData.name
                            color: gardenBlock.modelData.color
                        }
                        Repeater {
                            model: gardenBlock.modelData.plants
                            PlantCarePlantCard {
                                x: 8
                                width: gardenBlock.width - 16
                                tint: "#CAE8E1AE"
                                gardenPlant: modelData.gardenPlant
                                values: modelData.values
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        width: section.width
        height: 0.5
        color: section.Material.dividerColor
    }
    Item { width: 1; height: 4 }
}
