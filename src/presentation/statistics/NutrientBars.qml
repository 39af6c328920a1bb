// A food yield against one person's yearly needs: calories, carbohydrates, fat and
// protein, each a line of amount and share over a bar in its colour.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Column {
    id: bars
    objectName: "nutrientBars"

    property real calories: 0
    property real carbohydrates: 0
    property real fat: 0
    property real protein: 0

    spacing: 0

    Repeater {
        model: NutrientBarTexts.rows()
        Column {
            id: row
            objectName: "nutrientRow_" + modelData.key
            readonly property real value: bars[modelData.key]
            width: bars.width
            Label {
                objectName: "nutrientRowText_" + modelData.key
                width: parent.width
                text: NutrientBarTexts.rowText(modelData.key, qsTr(modelData.labelKey), row.value)
                wrapMode: Text.Wrap
            }
            Rectangle {
                objectName: "nutrientTrack_" + modelData.key
                width: parent.width
                height: 4
                color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.2)
                Rectangle {
                    objectName: "nutrientFill_" + modelData.key
                    width: parent.width * NutrientBarTexts.filled(row.value, modelData.need)
                    height: parent.height
                    color: modelData.color
                }
            }
            Item { width: 1; height: 8 }
        }
    }
}
