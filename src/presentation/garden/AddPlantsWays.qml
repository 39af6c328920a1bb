// The one way into the ways of adding plants to a garden: the five-way dialog for the garden's
// handle, whose name search opens the plant search popup for the same garden. The garden's
// menu and the plant list's add button both open it.
import QtQuick
import Hortana.Core
import Hortana.Planting

QtObject {
    id: ways

    function open(contextItem, garden) {
        if (!garden)
            return null
        const dialog = Dialogs.open(addPlantsDialog, contextItem, {garden: garden})
        if (dialog)
            dialog.nameSearchRequested.connect(() => Dialogs.open(searchPlantPopup, contextItem, {garden: garden}))
        return dialog
    }

    readonly property Component addPlantsDialog: Component {
        AddPlantsDialog {}
    }
    // The plants it adds reach the garden through the garden bloc; no one needs its report.
    readonly property Component searchPlantPopup: Component {
        SearchPlantPopup {}
    }
}
