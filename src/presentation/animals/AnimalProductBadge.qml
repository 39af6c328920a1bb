// One product of an animal as a picture with a short text over it, as the garden animal
// page lays them over its photo: the product's picture (or its icon) with the text in bold
// at 15 px and a hard black outline.
import QtQuick
import Hortana.Animals

AnimalCardBadge {
    id: product
    objectName: "animalProductBadge"

    property string productType
    property string text
    property color textColor: "white"

    size: 50
    picture: AnimalCardRules.pictureOf(productType)
    icon: AnimalCardRules.iconOf(productType)
    value: text
    fontSize: 15
    valueColor: textColor
}
