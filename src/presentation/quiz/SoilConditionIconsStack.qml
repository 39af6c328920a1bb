// The chalk, stone and waterlogging pictograms of a plant card near its lower right corner,
// in a box of the card's size; a condition the plant does not take shows nothing.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "soilConditionIconsStack"

    // PlantSquareCardState.values of the plant.
    property var values: ({})
    property real cardWidth: 400
    property real cardHeight: 400

    width: cardWidth
    height: cardHeight

    CardAssetImage {
        objectName: "chalkIcon"
        width: 0.095 * root.cardWidth
        height: width
        x: root.cardWidth - width - 0.04 * root.cardWidth
        y: 0.94 * root.cardHeight
        path: root.values.chalk ? root.values.chalk.asset : ""
        tooltip: root.values.chalk ? root.values.chalk.tooltip : ""
    }
    CardAssetImage {
        objectName: "stoneIcon"
        width: 0.1 * root.cardWidth
        height: width
        x: root.cardWidth - width + 0.01 * root.cardWidth
        y: 0.73 * root.cardHeight
        path: root.values.stone ? root.values.stone.asset : ""
        tooltip: root.values.stone ? root.values.stone.tooltip : ""
    }
    CardAssetImage {
        objectName: "waterloggingIcon"
        width: 0.09 * root.cardWidth
        height: width
        x: root.cardWidth - width
        y: 0.78 * root.cardHeight
        path: root.values.waterlogging ? root.values.waterlogging.asset : ""
        tooltip: root.values.waterlogging ? root.values.waterlogging.tooltip : ""
    }
}
