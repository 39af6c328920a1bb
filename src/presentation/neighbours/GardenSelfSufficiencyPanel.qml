// Stand-in for the self-sufficiency panel of a garden: the compact nutrient bars of the
// garden's plants, nothing without plants.
import QtQuick
import Hortana.Statistics

Item {
    id: panel
    objectName: "gardenSelfSufficiencyPanel"

    property GardenHandle garden: null
    readonly property var sums: {
        if (!garden)
            return ({})
        garden.plantCount
        return NutrientBarTexts.gardenSums(garden)
    }

    visible: garden !== null && garden.plantCount > 0
    implicitWidth: 180
    implicitHeight: visible ? bars.implicitHeight : 0

    NutrientBarsTight {
        id: bars
        width: panel.width
        anchors.verticalCenter: parent.verticalCenter
        calories: panel.sums.calories || 0
        carbohydrates: panel.sums.carbohydrates || 0
        fat: panel.sums.fat || 0
        protein: panel.sums.protein || 0
    }
}
