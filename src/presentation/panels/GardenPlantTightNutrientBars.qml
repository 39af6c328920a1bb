// One garden plant's yearly nutrients as the four compact bars.
import QtQuick
import Hortana.Statistics

NutrientBarsTight {
    objectName: "gardenPlantTightNutrientBars"

    // {calories, carbohydrates, fat, protein} in a year.
    property var nutrients: ({})

    calories: nutrients.calories || 0
    carbohydrates: nutrients.carbohydrates || 0
    fat: nutrients.fat || 0
    protein: nutrients.protein || 0
}
