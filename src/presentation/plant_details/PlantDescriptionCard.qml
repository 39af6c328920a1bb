// The information card with a plant's generated description.
import QtQuick
import Hortana.PlantDetails

InfoCard {
    id: root
    objectName: "descriptionCard"
    // The catalogue plant's map form.
    property var plant: ({})
    titleKey: "tDESCRIPTION"
    text: PlantDescriptionText.of(root.plant)
}
