// The four shares of one person's yearly needs as compact bars with the share inside.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Column {
    id: bars
    objectName: "nutrientBarsTight"

    property real calories: 0
    property real carbohydrates: 0
    property real fat: 0
    property real protein: 0


    Repeater {
        model: NutrientBarTexts.rows()
        Rectangle {
            id: bar
            objectName: "tightBar_" + modelData.key
            readonly property real value: bars[modelData.key]
            width: bars.width
            height: 24
            color: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.2)
            Rectangle {
                objectName: "tightFill_" + modelData.key
                width: parent.width * NutrientBarTexts.filled(bar.value, modelData.need)
                height: parent.height
                color: modelData.color
            }
            Label {
                objectName: "tightText_" + modelData.key
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 4)
                elide: Text.ElideRight
                text: NutrientBarTexts.tightText(qsTr(modelData.labelKey), bar.value, modelData.need)
                color: "black"
                font.bold: true
                font.pixelSize: 12
            }
        }
    }
}
