// The bottom bar of the pages of one garden's plants and statistics: home, the garden
// (by its own name), its plant list, its statistics and its export.
import QtQuick
import Hortana.Core
import Hortana.Garden

GardenBottomBar {
    objectName: "appBottomBarGardenList"
    // 0 home, 1 the garden, 2 the plant list, 3 statistics, 4 export.
    property int currentIndex: 2
    // The garden's route form.
    property var garden: ({})
    items: [GardenBottomBars.gardenItems()[0]].concat(Destinations.gardenItemSectionDestinations(garden))
    markedIndex: currentIndex
}
