// Shows what `builder` makes of the season phases of this year in which a garden plant
// was pruned: its item gets them as `prunedPhases` (empty until they are read). They are
// read once, when the builder is first shown; a later garden or plant, or a new pruning
// saved meanwhile, reads nothing. The item is given anew only when the set changes. The
// builder takes the item's height and is hidden while that is 0.
import QtQuick
import Hortana.Statistics
import Hortana.Pruning

Item {
    id: root
    objectName: "prunedThisSeasonBuilder"

    property GardenHandle garden: null
    property var gardenPlantId: 0
    property Component builder: null
    readonly property var prunedPhases: loader.prunedPhases
    readonly property Item item: shown.item

    implicitWidth: shown.item ? shown.item.implicitWidth : 0
    implicitHeight: shown.item ? shown.item.implicitHeight : 0
    visible: implicitHeight > 0

    PrunedThisSeasonLoader {
        id: loader
        garden: root.garden
        gardenPlantId: root.gardenPlantId
    }

    Loader {
        id: shown
        width: root.width
        sourceComponent: root.builder
        onLoaded: item.prunedPhases = Qt.binding(() => loader.prunedPhases)
    }

    Component.onCompleted: loader.load()
}
