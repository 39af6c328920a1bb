// The sun, shade and moisture pictograms of a plant card, placed in a box of the card's size
// by fractions of it; they may reach past its edges.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "lightMoistureIconsStack"

    // PlantSquareCardState.values of the plant.
    property var values: ({})
    property real cardWidth: 400
    property real cardHeight: 400

    width: cardWidth
    height: cardHeight

    CardAssetImage {
        objectName: "sunIcon"
        x: -0.2 * root.cardHeight
        y: -0.2 * root.cardHeight
        width: 0.6 * root.cardWidth
        height: width
        path: root.values.sun ? root.values.sun.asset : ""
        tooltip: root.values.sun ? root.values.sun.tooltip : ""
    }
    CardAssetImage {
        objectName: "shadeIcon"
        x: 0.08 * root.cardWidth
        y: 0.09 * root.cardHeight
        width: 0.15 * root.cardWidth
        height: width
        path: root.values.shade ? root.values.shade.asset : ""
        tooltip: root.values.shade ? root.values.shade.tooltip : ""
    }
    CardAssetImage {
        objectName: "moistMaxIcon"
        x: -0.03 * root.cardWidth
        y: 0.145 * root.cardHeight
        width: 0.16 * root.cardWidth
        height: width
        path: root.values.moistMax ? root.values.moistMax.asset : ""
        tooltip: root.values.moistMax ? root.values.moistMax.tooltip : ""
    }
    CardAssetImage {
        objectName: "moistMinIcon"
        x: 0.0775 * root.cardWidth
        y: 0.18 * root.cardHeight
        width: 0.14 * root.cardWidth
        height: width
        path: root.values.moistMin ? root.values.moistMin.asset : ""
        tooltip: root.values.moistMin ? root.values.moistMin.tooltip : ""
    }
}
