// The growth rate 1 (slowest) to 5 (fastest) as pictures.
import QtQuick
import Hortana.PlantEditors

PictureChoiceRow {
    objectName: "growrateSelector"
    itemWidth: width / 5
    itemHeight: width / 5
    items: AttributeRules.growrateItems()
}
