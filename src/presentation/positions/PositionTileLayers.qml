// The base tiles of a position map (street map or satellite imagery) with the outdoor
// contours over them when switched on; placed inside a MapView.
import QtQuick
import Hortana.Map
import Hortana.Positions

Repeater {
    id: root
    property bool satellite: false
    property bool contours: false

    model: PositionMaps.layers(root.satellite, root.contours)
    delegate: TileLayer {
        objectName: "positionTiles"
        urlTemplate: modelData.urlTemplate
        attribution: modelData.attribution
        maxZoom: modelData.maxZoom
        // The contour service draws its own tiles up to its last level.
        maxNativeZoom: Math.min(modelData.maxZoom, 22)
        retina: false
    }
}
