// The zoomable map: the painted terrain seen through the shared view matrix, panned by a
// drag, zoomed by a pinch or the wheel (0.6× to 8×, 40 map pixels of margin). A tap sets
// the hover of the house or the plant to place; a plant marker dragged over the map
// previews its square under the pointer and is placed where it is let go.
import QtQuick
import QtQuick.Controls
import Hortana.Tycoon

MapAreaItem {
    id: area
    objectName: "tycoonMapArea"
    clip: true

    BusyIndicator {
        objectName: "tycoonMapLoading"
        anchors.centerIn: parent
        visible: !area.session || !area.session.hasTerrain
        running: visible
    }

    Item {
        id: content
        objectName: "tycoonMapContent"
        width: area.width
        height: area.height
        visible: area.session !== null && area.session.hasTerrain
        transform: Matrix4x4 {
            matrix: area.view ? area.view.matrix : Qt.matrix4x4()
        }

        TerrainPainter {
            objectName: "tycoonTerrain"
            anchors.fill: parent
            session: area.session
            // Finer texture steps while zoomed in; the painter caps them.
            detail: !area.view ? 1 : area.view.scale >= 3 ? 4 : area.view.scale >= 1.5 ? 2 : 1
        }

        TapHandler {
            objectName: "tycoonMapTap"
            onTapped: eventPoint => area.tapAt(eventPoint.position)
        }
    }

    DragHandler {
        id: pan
        target: null
        property vector2d last: Qt.vector2d(0, 0)
        onActiveChanged: last = Qt.vector2d(0, 0)
        onTranslationChanged: {
            if (!active || !area.view)
                return
            area.view.panBy(translation.x - last.x, translation.y - last.y)
            last = translation
        }
    }

    PinchHandler {
        target: null
        // The handler's scale goes on from where the last pinch left it, so each pinch starts
        // from the value it has when it takes hold.
        property real last: 1
        onActiveChanged: last = scale
        onScaleChanged: {
            if (!active || !area.view || last <= 0)
                return
            area.view.zoomAbout(scale / last, centroid.position)
            last = scale
        }
    }

    WheelHandler {
        onWheel: event => {
            if (area.view)
                area.view.zoomAbout(Math.pow(1.0015, event.angleDelta.y), Qt.point(event.x, event.y))
        }
    }

    DropArea {
        objectName: "tycoonMapDrop"
        anchors.fill: parent
        keys: ["tycoonPlant"]
        onEntered: drag => {
            area.dragAt(Qt.point(drag.x, drag.y))
            drag.accept()
        }
        onPositionChanged: drag => area.dragAt(Qt.point(drag.x, drag.y))
        onDropped: drop => {
            area.drop()
            drop.accept()
        }
    }
}
