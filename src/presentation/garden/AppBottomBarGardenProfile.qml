// The bottom bar of a garden's page: it always marks the garden itself.
import QtQuick
import Hortana.Garden

GardenBottomBar {
    objectName: "appBottomBarGardenProfile"
    property int currentIndex: 2
    // The garden's route form.
    property var garden: ({})
    items: GardenBottomBars.gardenProfileItems(garden)
    markedIndex: 2
}
