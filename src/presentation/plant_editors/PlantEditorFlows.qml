// The ways into the plant editor: the editor page pushed for a plant (and a garden), whose
// closing hands its saved plant, or null, to the opener; with a garden, the add-plant modal
// follows the save after 200 ms, opened from here, as the page is gone by then.
pragma Singleton
import QtQuick
import Hortana.Core
import Hortana.Shell
import Hortana.GardenPlant as GardenPlant

QtObject {
    id: flows

    property int lastToken: 0
    // token → {done, garden}
    property var pending: ({})

    // Opens the editor page for the plant map `plant`; `done` gets the saved plant's map,
    // or null when the page was left without saving.
    function openEditPage(plant, garden, done) {
        lastToken += 1
        const table = pending
        table[lastToken] = {done: done || null, garden: garden || null}
        pending = table
        const pushed = AppRoot.router && AppRoot.router.pushPage("qrc:/qt/qml/Hortana/PlantEditors/EditAIPlantPage.qml",
                                                                   {plant: plant, token: lastToken})
        if (!pushed)
            finish(lastToken, null)
        return pushed
    }

    // The custom plant wizard over `context` for `initialName` (and the garden being planted);
    // `done` gets the plant it ends with, or null.
    function openCustomPlantWizard(context, initialName, garden, done) {
        return openDialog("AddCustomPlantWizard.qml", context,
                          {initialName: initialName || "", garden: garden || null, done: done || null})
    }
    // The dialog that sends missing plants' names to the support account or opens the wizard.
    function showSuggestPlantDialog(context) {
        return openDialog("SuggestPlantDialog.qml", context, {context: context})
    }
    // By address: the dialogs use these flows themselves.
    function openDialog(file, context, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/PlantEditors/" + file)
        if (component.status !== Component.Ready) {
            console.warn("❌ " + file + " cannot be made:", component.errorString())
            return null
        }
        return Dialogs.open(component, context, properties)
    }

    // The page of `token` closed with `plant` (null: without saving); each token ends once.
    function finish(token, plant) {
        const entry = pending[token]
        if (!entry)
            return
        const table = pending
        delete table[token]
        pending = table
        if (plant && entry.garden) {
            modalTimer.garden = entry.garden
            modalTimer.plant = plant
            modalTimer.restart()
        }
        if (entry.done)
            entry.done(plant)
    }

    property Timer modalTimer: Timer {
        property var garden
        property var plant
        interval: 200
        onTriggered: {
            const context = AppRoot.router ? AppRoot.router.navigatorKey : null
            GardenPlant.PlantDetailsModal.openAddPlantDetailsModalGuarded(context, {
                alterExistingPlant: false, garden: garden, plant: plant
            }, null)
        }
    }
}
