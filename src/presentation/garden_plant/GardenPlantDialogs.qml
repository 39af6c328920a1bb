// The garden plant pages' dialogs in one place: the options dialog of a plant's page,
// the map info dialog, and the joining of translated text pieces.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    id: dialogs

    // Pieces joined into one text; pieces that are translation keys ("tKEY", "tKey",
    // "ttKEY") are translated.
    function joined(parts) {
        if (!parts)
            return ""
        let text = ""
        for (let i = 0; i < parts.length; ++i) {
            const part = String(parts[i])
            text += /^t+[A-Z]/.test(part) ? qsTr(part) : part
        }
        return text
    }

    // The list of actions of a garden plant's page; `done` gets the changed plant when the
    // planting was changed, else nothing; `takePhoto` starts the page's photo of the plant.
    function showGardenPlantOptionsDialog(context, plant, done, takePhoto) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/GardenPlant/GardenPlantOptionsDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("❌ The options dialog cannot be made:", component.errorString())
            return null
        }
        return Dialogs.open(component, context, {plant: plant.copy(null), done: done || null,
                                                 takePhoto: takePhoto || null})
    }

    // The figures of a garden plant met on the map; the callbacks get the edited and the
    // deleted plant.
    function showGardenPlantMapInfoDialog(context, plant, onEdited, onDeleted) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/GardenPlant/GardenPlantMapInfoDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("❌ The map info dialog cannot be made:", component.errorString())
            return null
        }
        return Dialogs.open(component, context, {plant: plant.copy(null), onEdited: onEdited || null,
                                                 onDeleted: onDeleted || null})
    }
}
