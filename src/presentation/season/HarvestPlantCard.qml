// The harvest card of a garden plant: a scrolling row of its names, its yields, age and
// harvest level and its edible parts, its edibility badge at the right, and the thin
// nutrient bars under the row.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantCards
import Hortana.Statistics
import Hortana.Season

SeasonPlantCard {
    id: card
    objectName: "harvestPlantCard"

    readonly property real a: 0.16 * screenWidth
    readonly property bool hasYield: (values.yieldByAreaText || "") !== "" || (values.yieldByAgeText || "") !== ""

    Item {
        width: parent.width
        height: 72
        Flickable {
            x: 12
            width: parent.width - 24 - badge.width
            height: parent.height
            contentWidth: row.width
            contentHeight: height
            clip: true
            interactive: contentWidth > width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: row
                height: parent.height
                spacing: 16
                SeasonCardTitle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(40, card.screenWidth - card.a - 50)
                    values: card.values
                }
                Column {
                    objectName: "harvestCardYields"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.hasYield
                    Label {
                        visible: text !== ""
                        text: card.values.yieldByAreaText || ""
                        font.pixelSize: 12
                    }
                    Label {
                        visible: text !== ""
                        text: card.values.yieldByAgeText || ""
                        font.pixelSize: 12
                    }
                    Label {
                        visible: card.values.age !== undefined && card.values.age !== null
                        text: visible ? card.values.age + " " + qsTr("tYEARS") + "  " : ""
                        font.pixelSize: 12
                    }
                    HarvestLevelBar { level: card.values.harvestLevel || 0 }
                }
                EdiblePartImages {
                    anchors.verticalCenter: parent.verticalCenter
                    plant: card.values.plant || ({})
                    size: Math.min(card.a, 48)
                }
            }
        }
        Item {
            id: badge
            anchors.right: parent.right
            anchors.rightMargin: 12
            width: card.a
            height: parent.height
            IconWithRating {
                objectName: "edibilityBadge"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(parent.width, 68)
                picture: "assets/images/mouth.png"
                rating: card.values.edibleRating || ""
                tooltipKey: "tEDIBLERATING"
                size: 7 * card.a
            }
        }
    }
    GardenPlantNutrientBars {
        width: parent.width
        barHeight: 4
        calories: card.values.nutrients ? card.values.nutrients.calories : 0
        carbohydrates: card.values.nutrients ? card.values.nutrients.carbohydrates : 0
        fat: card.values.nutrients ? card.values.nutrients.fat : 0
        protein: card.values.nutrients ? card.values.nutrients.protein : 0
    }
}
