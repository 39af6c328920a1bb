// Stand-in for the plant cards' generated description: the plant's names, family, growth
// form and height in one sentence, until the plant details feature builds the real text.
pragma Singleton
import QtQuick

QtObject {
    // The catalogue plant's map form.
    function generatePlantDescriptionText(plant) {
        if (!plant || !plant.name_common)
            return ""
        let text = plant.name_common
        if (plant.name_latin)
            text += " (" + plant.name_latin + ")"
        if (plant.family)
            text += " · " + plant.family
        text += " · " + qsTr("tAPPEARANCE_" + (plant.growtype || "B"))
        if (plant.height !== undefined && plant.height !== null)
            text += " · " + qsTr("tHEIGHT") + ": " + plant.height + " m"
        return text
    }
}
