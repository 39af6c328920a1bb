// The one entry point of the add-garden-plant modal: adding a catalogue plant to a
// garden, or changing the planting of a garden plant.
//
// options: alterExistingPlant, garden (a GardenHandle or GardenPlantHandle or a garden
// map), plant (a GardenPlantHandle or a catalogue plant map), existingPlant (a
// GardenPlantHandle), copies, presetGpAge, presetHedge, presetIsPlanted, presetStatus,
// presetVariety, presetWidth, showQuestionText, onSave (called with every garden plant
// built). `done` gets the last garden plant built, or null when closed without saving.
pragma Singleton
import QtQuick
import Hortana.Core

QtObject {
    // Needs a connection: offline it says so, opens nothing and gives null.
    function openAddPlantDetailsModalGuarded(context, options, done) {
        if (!Connectivity.requireOnlineOrShowSnackbar(qsTr("tNO_INTERNET_CONNECTION_BY_EDIT"))) {
            if (done)
                done(null)
            return null
        }
        return openAddPlantDetailsModal(context, options, done)
    }

    // Opens at once; the future mode is read once, here.
    function openAddPlantDetailsModal(context, options, done) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/GardenPlant/PlantDetailsDialog.qml")
        if (component.status !== Component.Ready) {
            console.warn("❌ The add-plant modal cannot be made:", component.errorString())
            if (done)
                done(null)
            return null
        }
        const given = Object.assign({}, options || {})
        const provider = RootFutureMode.provider
        given.futureModeActive = provider ? provider.isFutureMode : false
        return Dialogs.open(component, context, {options: given, done: done || null})
    }
}
