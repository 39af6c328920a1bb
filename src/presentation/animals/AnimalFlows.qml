// The ways into the garden animal screens: the picker sheet (`done` gets the chosen Animal or
// null), the garden animal dialog (`done` gets the built GardenAnimal or null), the details
// page of a catalogue animal, and the detail page of a kept group, whose closing hands its
// changed flag to the opener.
pragma Singleton
import QtQuick
import Hortana.Core
import Hortana.Shell

QtObject {
    id: flows

    property int lastToken: 0
    // token → done
    property var pending: ({})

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

    // Over everything open, the picker sheet too, which stays beneath it.
    function openAnimalDetail(context, animal) {
        return Dialogs.open(component("AnimalDetailPage.qml"), context, {animal: animal})
    }

    function openGardenAnimalDetail(record, done) {
        lastToken += 1
        const table = pending
        table[lastToken] = done || null
        pending = table
        const pushed = !!AppRoot.router
            && AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Animals/GardenAnimalDetailPage.qml",
                                       {gardenAnimal: record, token: lastToken})
        if (!pushed)
            finish(lastToken, false)
        return pushed
    }

    function openAnimalGallery() {
        return !!AppRoot.router && AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Animals/AnimalGalleryPage.qml", {})
    }

    // The detail page of `token` closed with `changed`; each token ends once.
    function finish(token, changed) {
        const done = pending[token]
        if (done === undefined)
            return
        const table = pending
        delete table[token]
        pending = table
        if (done)
            done(changed)
    }
}
