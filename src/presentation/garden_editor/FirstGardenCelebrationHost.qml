// Shows the celebration after every created garden, once the frame that reported it is
// done; going on opens the new garden's page.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.GardenEditor

Item {
    id: host
    objectName: "firstGardenCelebrationHost"

    FirstGardenCelebrations {
        onCelebrate: (gardenId, gardenName, gardenType) => Qt.callLater(host.show, gardenId, gardenName, gardenType)
    }

    Component {
        id: overlayComponent
        FirstGardenCelebrationOverlay {}
    }

    function show(gardenId, gardenName, gardenType) {
        const overlay = Dialogs.open(overlayComponent, host, {gardenName: gardenName, gardenType: gardenType})
        if (!overlay)
            return
        overlay.continued.connect(() => {
            overlay.close()
            if (gardenId !== 0)
                Destinations.activate({verb: "push", route: "GardenDetailRoute",
                                       args: {gardenId: gardenId, isOwningGarden: true}})
        })
    }
}
