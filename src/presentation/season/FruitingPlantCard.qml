// The fruiting card of a garden plant: built as the harvest card.
import Hortana.Season

HarvestPlantCard {
    objectName: "fruitingPlantCard"
}
