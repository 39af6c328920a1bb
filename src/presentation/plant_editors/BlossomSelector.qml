// The blossom colour as pictures of the plant's flower kind in each colour; reports the
// colour word in lower case.
import QtQuick
import Hortana.PlantEditors

PictureChoiceRow {
    id: root
    objectName: "blossomSelector"

    // The plant's self-fertilization code, which picks the flower picture.
    property string fertilization

    itemWidth: width / 5
    itemHeight: width / 5
    fallbackPath: "assets/images/pollination7U.png"
    items: AttributeRules.blossomColours().map(colour => ({
        code: AttributeRules.blossomSelectorColour(colour),
        picture: AttributeRules.blossomPicture(root.fertilization, colour)
    }))
}
