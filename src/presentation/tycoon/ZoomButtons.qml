// Zoom in and out about the middle of the map, one above the other.
import QtQuick
import Hortana.Tycoon

Column {
    id: buttons
    property TycoonViewTransform view
    spacing: 8

    ZoomFab {
        objectName: "tycoonZoomIn"
        glyph: "add"
        tip: qsTr("tTYCOON_ZOOM_IN")
        onClicked: buttons.view.zoomBy(1.5)
    }
    ZoomFab {
        objectName: "tycoonZoomOut"
        glyph: "remove"
        tip: qsTr("tTYCOON_ZOOM_OUT")
        onClicked: buttons.view.zoomBy(2 / 3)
    }
}
