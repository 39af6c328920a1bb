// The nutrient bars of one garden plant, under an optional heading.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Column {
    id: info
    objectName: "nutrientInfoWidget"

    // {totalCalories, carbohydrates, fat, protein} of the garden plant.
    property var gardenPlant: ({})
    property bool showHeading: true

    Item { width: 1; height: 16; visible: info.showHeading }
    Label {
        visible: info.showHeading
        text: qsTr("tNUTRIENTS")
        font.bold: true
    }
    Item { width: 1; height: 4; visible: info.showHeading }
    Label {
        visible: info.showHeading
        width: info.width
        wrapMode: Text.Wrap
        text: qsTr("tANNUAL_NEED_SHARE")
    }
    Item { width: 1; height: 12; visible: info.showHeading }
    NutrientBars {
        width: info.width
        calories: info.gardenPlant.totalCalories || 0
        carbohydrates: info.gardenPlant.carbohydrates || 0
        fat: info.gardenPlant.fat || 0
        protein: info.gardenPlant.protein || 0
    }
}
