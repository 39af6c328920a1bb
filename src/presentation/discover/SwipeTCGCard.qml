// One plant as a card of the swipe stack: its trading card on a raised, rounded surface,
// as wide as the screen upright and 0.7 of the card area's height across.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantDesigns

Item {
    id: card
    // The catalogue plant's map form and the card area's height.
    property var plant: ({})
    property real areaHeight: 400
    // The card's width, from PlantSwipePageModel.cardWidth.
    property real cardWidth: width

    Pane {
        objectName: "swipeCardSurface"
        anchors.centerIn: parent
        width: Math.min(card.width, card.cardWidth) - 32
        height: card.areaHeight - 16
        padding: 0
        Material.elevation: 4
        background: Rectangle { radius: 16; color: "transparent" }
        PlantDetailsHortaplayTCGCard {
            anchors.fill: parent
            plant: card.plant
        }
    }
}
