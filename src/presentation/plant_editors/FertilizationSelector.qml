// The self-fertilization kind as flower pictures in the plant's blossom colour; the last
// picture stands for unknown and reports "5U".
import QtQuick
import Hortana.PlantEditors

PictureChoiceRow {
    id: root
    objectName: "fertilizationSelector"

    // The plant's blossom colour, which tints the pictures.
    property string blossomColor

    itemWidth: width / 4
    itemHeight: width / 5
    fallbackPath: "assets/images/pollination7Ugrau.png"
    items: AttributeRules.fertilizationItems().map(item => ({
        code: AttributeRules.fertilizationSelectorCode(item),
        picture: AttributeRules.fertilizationPicture(item, root.blossomColor)
    }))
}
