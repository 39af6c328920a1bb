// How much of one person's yearly food the garden's living plants (or the given plants,
// as they are) yield: four compact bars, nothing at all without plants.
import QtQuick
import Hortana.Statistics
import Hortana.Panels

Item {
    id: panel
    objectName: "gardenSelfSufficiencyPanel"

    property GardenHandle garden: null
    // Counted as given, dead ones included; instead of the garden's living plants.
    property GardenPlantSet plants: null
    readonly property var sums: {
        if (garden)
            garden.plantCount
        if (plants)
            plants.count
        return PanelFigures.selfSufficiency(garden, plants)
    }

    visible: sums.hasPlants
    implicitWidth: visible ? 180 : 0
    implicitHeight: visible ? bars.implicitHeight : 0

    NutrientBarsTight {
        id: bars
        width: panel.width
        anchors.verticalCenter: parent.verticalCenter
        calories: panel.sums.calories
        carbohydrates: panel.sums.carbohydrates
        fat: panel.sums.fat
        protein: panel.sums.protein
    }
}
