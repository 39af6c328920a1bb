// The growth form (tree, shrub, climber, perennial, annual, biennial, water plant) as
// pictures in a centred row.
import QtQuick
import Hortana.PlantEditors

PictureChoiceRow {
    objectName: "growtypeSelector"
    centred: true
    itemWidth: Math.min(width / 7, 80)
    itemHeight: Math.min(width / 8, 90)
    barWidth: Math.min(itemWidth - 4, 70)
    items: AttributeRules.growtypeItems()
}
