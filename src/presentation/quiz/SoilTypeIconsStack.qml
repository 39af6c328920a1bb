// The soil-type pictograms of a plant card (light, medium, heavy, clay) down its right edge,
// in a box of the card's size; a soil the plant does not take shows nothing.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "soilTypeIconsStack"

    // PlantSquareCardState.values of the plant.
    property var values: ({})
    property real cardWidth: 400
    property real cardHeight: 400
    // The top of each code's icon, as a fraction of the card's height.
    readonly property var tops: ({L: 0.70, M: 0.78, S: 0.86, T: 0.92})

    width: cardWidth
    height: cardHeight

    Repeater {
        // Fixed: always the four soil codes.
        model: root.values.soilTypes || []
        CardAssetImage {
            required property var modelData
            objectName: "soilTypeIcon_" + modelData.code
            width: 0.1 * root.cardWidth
            height: width
            x: root.cardWidth - width
            y: root.tops[modelData.code] * root.cardHeight
            path: modelData.asset
            tooltip: modelData.tooltip
        }
    }
}
