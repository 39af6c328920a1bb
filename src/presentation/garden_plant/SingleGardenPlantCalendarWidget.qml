// A garden plant's year in ten season slots over the season strip: blossom and fruit
// pictures at the top, plant care at the bottom. At most 600 wide, centred.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.GardenPlant

Item {
    id: calendar
    objectName: "singleGardenPlantCalendar"

    property GardenPlantHandle plant: null
    readonly property real stripWidth: Math.min(width, 600)
    readonly property real slotWidth: stripWidth / 10

    width: parent ? parent.width : 600
    implicitHeight: Math.max(slotWidth * 2 + 16, 60)

    Item {
        id: strip
        width: calendar.stripWidth
        height: calendar.implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter

        SafeAssetImage {
            anchors.fill: parent
            path: "assets/images/calendar_bar-seasons.png"
            fit: Image.Stretch
        }
        Repeater {
            model: 10
            Item {
                x: index * calendar.slotWidth
                y: 8
                width: calendar.slotWidth
                height: calendar.slotWidth
                SafeAssetImage {
                    objectName: "calendarBlossom"
                    anchors.fill: parent
                    visible: calendar.plant !== null && calendar.plant.blossomSlots.indexOf(index) >= 0
                    path: "assets/images/blossom.png"
                    fit: Image.PreserveAspectFit
                }
                SafeAssetImage {
                    objectName: "calendarFruit"
                    anchors.fill: parent
                    visible: calendar.plant !== null && calendar.plant.fruitSlots.indexOf(index) >= 0
                    path: "assets/images/fruit.png"
                    fit: Image.PreserveAspectFit
                }
                TapHandler {}
            }
        }
        Repeater {
            model: calendar.plant ? calendar.plant.careSlots : []
            SafeAssetImage {
                objectName: "calendarCare"
                x: modelData * calendar.slotWidth
                y: strip.height - 8 - calendar.slotWidth
                width: calendar.slotWidth
                height: calendar.slotWidth
                path: "assets/images/plantcare.png"
                fit: Image.PreserveAspectFit
                TapHandler {}
            }
        }
    }
}
