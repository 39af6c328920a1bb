// Four dual bars, one per nutrient: the fruit part in light red beside the milk part in
// white, split by their ratio, each with its share of one person's yearly need.
import QtQuick
import QtQuick.Controls

Column {
    id: bars
    objectName: "combinedNutrientBars"

    // [{key, colour, fruitPercent, milkPercent, fruitWeight, milkWeight}] of the yield figures.
    property var rows: []

    Repeater {
        model: bars.rows
        Rectangle {
            objectName: "dualBar_" + modelData.key
            width: bars.width
            height: 24
            radius: 6
            color: "transparent"
            border.width: 4
            border.color: modelData.colour

            Item {
                id: inner
                anchors.fill: parent
                anchors.margins: 4
                readonly property int weights: modelData.fruitWeight + modelData.milkWeight
                // Rounded on its outer side only: a square patch covers the inner corners.
                Rectangle {
                    objectName: "dualBarFruit_" + modelData.key
                    width: inner.weights > 0 ? inner.width * modelData.fruitWeight / inner.weights : 0
                    height: inner.height
                    visible: width > 0
                    radius: 4
                    color: "#FF7E75"
                    Rectangle {
                        anchors.right: parent.right
                        width: Math.min(4, parent.width / 2)
                        height: parent.height
                        color: parent.color
                    }
                }
                Rectangle {
                    objectName: "dualBarMilk_" + modelData.key
                    x: inner.width - width
                    width: inner.weights > 0 ? inner.width * modelData.milkWeight / inner.weights : 0
                    height: inner.height
                    visible: width > 0
                    radius: 4
                    color: "white"
                    Rectangle {
                        anchors.left: parent.left
                        width: Math.min(4, parent.width / 2)
                        height: parent.height
                        color: parent.color
                    }
                }
            }
            Label {
                objectName: "dualBarFruitText_" + modelData.key
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.fruitPercent
                color: "black"
                font.bold: true
                font.pixelSize: 12
            }
            Label {
                objectName: "dualBarMilkText_" + modelData.key
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.milkPercent
                color: "black"
                font.bold: true
                font.pixelSize: 12
            }
        }
    }
}
