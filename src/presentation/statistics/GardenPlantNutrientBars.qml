// Four thin bars side by side, calories, carbohydrates, fat and protein against one
// person's yearly needs, without labels.
import QtQuick
import Hortana.Core
import Hortana.Statistics

Item {
    id: bars
    objectName: "gardenPlantNutrientBars"

    property real calories: 0
    property real carbohydrates: 0
    property real fat: 0
    property real protein: 0
    property real barHeight: 4

    implicitWidth: 200
    implicitHeight: barHeight + 8

    Row {
        x: 8
        y: 4
        spacing: 8
        Repeater {
            model: NutrientBarTexts.rows()
            ColoredProgressBar {
                objectName: "thinBar_" + modelData.key
                width: (bars.width - 16 - 3 * 8) / 4
                barHeight: bars.barHeight
                value: bars[modelData.key]
                maxValue: modelData.need
                lowColor: modelData.thinColor
                midColor: modelData.thinColor
                highColor: modelData.thinColor
                fullColor: modelData.thinColor
            }
        }
    }
}
