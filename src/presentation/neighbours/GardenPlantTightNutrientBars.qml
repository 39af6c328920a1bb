// Stand-in for the planning panels' compact nutrient bars of one garden plant, until
// they are built: the statistics feature's thin bars of its yearly nutrients.
import QtQuick
import Hortana.Statistics

GardenPlantNutrientBars {
    objectName: "gardenPlantTightNutrientBars"
    // {calories, carbohydrates, fat, protein} in a year.
    property var nutrients: ({})
    calories: nutrients.calories || 0
    carbohydrates: nutrients.carbohydrates || 0
    fat: nutrients.fat || 0
    protein: nutrients.protein || 0
}
