// The ways of adding plants to a garden and what each does: by voice, by photo, through the
// search preset from the garden, by name, or from a table. The garden's menu and the plant
// list open them as a dialog; the add-plant buttons run them directly.
import QtQuick
import Hortana.Core
import Hortana.Garden
import Hortana.Planting

QtObject {
    id: ways

    // In the order every form shows them; the floating form leaves out the table.
    readonly property var options: [
        {way: "voice", glyph: "mic", key: "tVOICE"},
        {way: "photo", glyph: "photo_camera", key: "tPHOTO"},
        {way: "search", glyph: "tune", key: "tSEARCH"},
        {way: "name", glyph: "search", key: "tNAME"},
        {way: "table", glyph: "table_chart", key: "tTABLE"}
    ]

    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }

    // Runs `way` for the garden's handle. `addedLogLabel`, when set, is the start of the
    // information line written when the name search has added plants ("<label> (<count>)").
    function run(way, contextItem, garden, addedLogLabel) {
        if (!garden)
            return
        const gardenMap = garden.routeMap
        switch (way) {
        case "voice": push("AddPlantsByVoiceRoute", {garden: gardenMap}); break
        // The identification screen asks for the garden when a plant is added.
        case "photo": push("PlantIdentifierScreenForTrippleRoute"); break
        case "search":
            GardenMenus.presetSearch(garden)
            push("SearchRoute", {showGardenAppliedSnackbar: true, gardenName: gardenMap.name || "", garden: gardenMap})
            break
        case "name": {
            GardenMenus.track("search_plant_for_garden_popup-opened")
            const popup = Dialogs.open(searchPlantPopup, contextItem, {garden: garden})
            if (popup && addedLogLabel)
                popup.plantsAdded.connect(count => {
                    if (count > 0)
                        Log.info("ui", addedLogLabel + " (" + count + ")")
                })
            break
        }
        case "table": push("AddPlantsFromTableRoute", {garden: gardenMap}); break
        }
    }

    // The five ways as a dialog.
    function open(contextItem, garden) {
        if (!garden)
            return null
        const dialog = Dialogs.open(addPlantsDialog, contextItem, {garden: garden, options: ways.options})
        if (dialog)
            dialog.wayChosen.connect(way => ways.run(way, contextItem, garden, ""))
        return dialog
    }

    readonly property Component addPlantsDialog: Component {
        AddPlantsDialog {}
    }
    readonly property Component searchPlantPopup: Component {
        SearchPlantPopup {}
    }
}
