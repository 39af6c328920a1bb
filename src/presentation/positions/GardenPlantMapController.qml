// The link from a plant's position panel to its map: the view's last known centre and
// the map's centring action, which the map attaches when it starts.
import QtQuick
import Hortana.Positions

QtObject {
    // {latitude, longitude}, or null before the map reported a view.
    property var center: null
    // Attached by the map: moves the map to a point at its zoom.
    property var centerAction: null

    function centerOn(latitude, longitude) {
        center = {latitude: latitude, longitude: longitude}
        if (centerAction)
            centerAction(latitude, longitude)
    }
}
