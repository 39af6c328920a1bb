// The bottom bar of a garden plant's page: it always marks the plant's place.
import QtQuick
import Hortana.Garden

GardenBottomBar {
    objectName: "appBottomBarGardenPlant"
    property int currentIndex: 3
    property var garden: ({})
    // Carries its catalogue plant under "plant".
    property var gardenPlant: ({})
    items: GardenBottomBars.gardenPlantItems(garden, gardenPlant)
    markedIndex: 3
}
