// The dashboard carousels over the garden's own plants, one row per growth type.
import QtQuick
import Hortana.Statistics

GrowTypeCarouselRows {
    objectName: "gardenPlantCarousels"
    // The garden's plants (a GardenPlantSet).
    property var gardenPlants: null
    gardenRows: true
    source.gardenPlants: gardenPlants
}
