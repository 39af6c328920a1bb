// The dashboard carousels over the catalogue plants recommended for the garden, one row
// per growth type.
import QtQuick
import Hortana.Statistics

GrowTypeCarouselRows {
    objectName: "recommendedPlantCarousels"
    // Catalogue plant maps.
    property var plants: []
    gardenRows: false
    source.plants: plants
}
