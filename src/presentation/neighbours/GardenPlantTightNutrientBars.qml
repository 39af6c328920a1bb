// Stand-in for the planning panels' compact nutrient bars of one garden plant, until
// they are built: it takes no room.
import QtQuick

Item {
    objectName: "gardenPlantTightNutrientBars"
    // The garden plant's map form.
    property var gardenPlant: ({})
    implicitHeight: 0
}
