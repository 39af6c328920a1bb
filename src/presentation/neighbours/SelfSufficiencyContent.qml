// Stand-in for the dashboard feature's self-sufficiency content of one garden plant, until
// it is built: the share of one person's yearly calories and the thin nutrient bars.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Column {
    id: content
    objectName: "selfSufficiencyContent"
    // {calories, carbohydrates, fat, protein} in a year.
    property var nutrients: ({})
    spacing: 4
    padding: 8
    Label {
        width: content.width - 16
        wrapMode: Text.Wrap
        text: Math.round((content.nutrients.calories || 0) / 730000 * 1000) / 10 + " % " + qsTr("tSELF_SUFFICIENCY")
    }
    GardenPlantNutrientBars {
        width: content.width - 16
        calories: content.nutrients.calories || 0
        carbohydrates: content.nutrients.carbohydrates || 0
        fat: content.nutrients.fat || 0
        protein: content.nutrients.protein || 0
    }
}
