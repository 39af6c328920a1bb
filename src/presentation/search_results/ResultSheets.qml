// Opens the add-to-garden sheet for a plant over any item, and for the no-garden
// message's action, which outlives the card that showed it.
pragma Singleton
import QtQuick
import Hortana.Core
import Hortana.Shell
import Hortana.SearchResults

QtObject {
    function openAddToGarden(context, plant) {
        const component = Qt.createComponent("qrc:/qt/qml/Hortana/SearchResults/NewAddGardenBottomSheet.qml")
        if (component.status !== Component.Ready) {
            console.warn("❌ The add-to-garden sheet cannot be made:", component.errorString())
            return null
        }
        return Dialogs.open(component, context, {plant: plant})
    }

    readonly property Connections noGardenAction: Connections {
        target: ResultActions
        function onAddToGardenRequested(plant) {
            const host = AppRoot.router ? AppRoot.router.navigatorKey : null
            if (host)
                openAddToGarden(host, plant)
        }
    }
}
