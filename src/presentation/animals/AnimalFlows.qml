// The ways into the garden animal screens: the picker sheet (`done` gets the chosen Animal or
// null) and the garden animal dialog (`done` gets the built GardenAnimal or null).
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    id: flows

    // Made by address when first used: the module's own types named here would make its
    // files depend on one another in a circle.
    property var components: ({})
    function component(file) {
        if (!components[file]) {
            const made = Qt.createComponent("qrc:/qt/qml/Hortana/Animals/" + file)
            if (made.status !== Component.Ready) {
                console.warn("❌ " + file + " cannot be made:", made.errorString())
                return null
            }
            components[file] = made
        }
        return components[file]
    }

    function showAnimalPicker(context, done) {
        const sheet = Dialogs.open(component("AnimalPickerSheet.qml"), context, {})
        if (!sheet) {
            if (done)
                done(null)
            return null
        }
        let chosen = null
        sheet.chosen.connect(animal => chosen = animal)
        sheet.closed.connect(() => { if (done) done(chosen) })
        return sheet
    }

    function showAddGardenAnimalDialog(animal, context, gardenId, existing, done) {
        const dialog = Dialogs.open(component("AddGardenAnimalDialog.qml"), context,
                                    {animal: animal, gardenId: gardenId, existing: existing})
        if (!dialog) {
            if (done)
                done(null)
            return null
        }
        let built = null
        dialog.saved.connect(record => built = record)
        dialog.closed.connect(() => { if (done) done(built) })
        return dialog
    }
}
