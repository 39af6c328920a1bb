// The pollinator (insects, bees, wind) as pictures.
import QtQuick
import Hortana.PlantEditors

PictureChoiceRow {
    objectName: "pollinationSelector"
    itemWidth: width / 4
    itemHeight: width / 5
    items: AttributeRules.pollinationItems()
}
