// A flat run of slidable garden plant cards in the given order; a card's delete removes
// its plant through the garden bloc.
import QtQuick
import Hortana.PlantList
import Hortana.Core

Column {
    id: cardList
    objectName: "gardenPlantCardList"

    // Card texts of PlantEditPageModel.cardOf, in order.
    property var cards: []
    property var garden: ({})
    property bool photoView: false
    property PlantEditPageModel pageModel: null

    width: parent ? parent.width : 400

    Repeater {
        model: cardList.cards
        SlidableGardenPlantCard {
            width: cardList.width
            plant: modelData
            garden: cardList.garden
            photoView: cardList.photoView
            onDeleteRequested: if (cardList.pageModel) cardList.pageModel.removePlant(modelData.id)
            onEdited: plant => Log.debug("ui", "Update plant " + modelData.id)
        }
    }
}
