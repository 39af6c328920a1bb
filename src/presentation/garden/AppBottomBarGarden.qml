// The bottom bar of the gardens overview and the note, task and client lists.
import QtQuick
import Hortana.Garden

GardenBottomBar {
    objectName: "appBottomBarGarden"
    // 1 on the overview, 2 notes, 3 tasks, 4 clients.
    property int currentIndex: 1
    items: GardenBottomBars.gardenItems()
    markedIndex: currentIndex
}
