// The tap of a result card: the plant becomes the shown one and the paged details open
// at it; a long press (or a right click) is reported for the cards that use it. Presses
// still reach a scrolling row under it.
import QtQuick
import Hortana.PlantDetails

Item {
    id: root

    property var plants: []
    property int index: 0
    signal longPressed()

    // A long result list that makes its plants only as they are shown opens its details
    // itself, with all of them.
    function open() {
        if (root.plants.openPaged)
            root.plants.openPaged(root.index)
        else
            PlantDetailsRoutes.openPaged(root.plants, root.index, true)
    }

    TapHandler {
        objectName: "resultCardTapHandler"
        acceptedButtons: Qt.LeftButton
        onTapped: root.open()
        onLongPressed: root.longPressed()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.longPressed()
    }
}
