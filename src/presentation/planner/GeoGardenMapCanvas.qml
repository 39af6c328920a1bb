// The on-map planner's map: street map or satellite imagery with the topographic map over
// it, the page's lines, the canvas's own pins (a tap sets one, a long press on one takes it
// away) and the page's elements, with zoom and map-type buttons at the top right.
// The pins and elements are copies the canvas keeps until the page hands it other lists.
import QtQuick
import QtQuick.Controls
import Hortana.Map
import Hortana.GardenMap
import Hortana.Positions

Item {
    id: root
    objectName: "geoGardenMapCanvas"

    // [{latitude, longitude}]
    property var points: []
    // [[{latitude, longitude}]] drawn green, and the line being drawn, orange.
    property var lines: []
    property var currentLine: []
    // The page's elements: [{id, latitude, longitude, marker, ...}].
    property var elements: []
    // A dragged element, handed on with its position (the page's move).
    signal moveRequested(var element, real latitude, real longitude)

    property var _points: []
    property var _placedElements: []
    // The zoom of the start and of the buttons; only the buttons change it.
    property real zoom: 17
    // "standard" or "satellite"
    property string mapType: "standard"
    property var draggingId: null
    readonly property alias mapView: map
    // The fit after the start has run (it moves the camera only with pins).
    property bool fitDone: false

    readonly property real minButtonZoom: 1
    readonly property real maxButtonZoom: 19
    readonly property var startPoint: ({latitude: 48.0, longitude: 11.0})

    onPointsChanged: _points = (points || []).slice()
    onElementsChanged: _placedElements = (elements || []).slice()
    Component.onCompleted: {
        _points = (points || []).slice()
        _placedElements = (elements || []).slice()
    }

    function _start() {
        const last = _points.length > 0 ? _points[_points.length - 1] : startPoint
        map.moveTo(last.latitude, last.longitude, zoom)
        map.rotateTo(0)
    }
    function _fitBounds() {
        fitDone = true
        if (_points.length === 0)
            return
        const middle = PositionMaps.boundsCenter(_points)
        map.moveTo(middle.latitude, middle.longitude)
    }
    function _handleMapTap(latitude, longitude) {
        _points = _points.concat([{latitude: latitude, longitude: longitude}])
    }
    function _removePoint(pin) {
        const index = _points.findIndex(p => p.latitude === pin.latitude && p.longitude === pin.longitude)
        if (index < 0)
            return
        const rest = _points.slice()
        rest.splice(index, 1)
        _points = rest
    }
    // A long press on a pin takes it away; elsewhere it does nothing.
    function _longPressAt(latitude, longitude) {
        const at = map.project(latitude, longitude)
        const hit = map.hitTestAt(at.x, at.y)
        if (hit.kind === "target" && hit.key === "pin" && hit.index >= 0 && hit.index < _points.length)
            _removePoint(_points[hit.index])
    }
    function _zoomIn() {
        zoom = Math.min(maxButtonZoom, zoom + 1)
        map.moveTo(map.latitude, map.longitude, zoom)
    }
    function _zoomOut() {
        zoom = Math.max(minButtonZoom, zoom - 1)
        map.moveTo(map.latitude, map.longitude, zoom)
    }
    function _toggleMapType() {
        mapType = mapType === "standard" ? "satellite" : "standard"
    }
    function _startDrag(id) {
        draggingId = id
    }
    function _updateDrag() {
        if (draggingId === null)
            return
        const index = _placedElements.findIndex(e => e.id === draggingId)
        if (index < 0)
            return
        const copy = Object.assign({}, _placedElements[index])
        const placed = _placedElements.slice()
        placed[index] = copy
        _placedElements = placed
        moveRequested(copy, copy.latitude, copy.longitude)
    }
    function _endDrag() {
        draggingId = null
    }
    function _lines() {
        const out = []
        for (const line of lines || [])
            out.push({points: line, color: "#4CAF50", width: 4})
        if ((currentLine || []).length >= 2)
            out.push({points: currentLine, color: "#FF9800", width: 4})
        return out
    }
    function _pinMarkers() {
        return _points.map(p => ({latitude: p.latitude, longitude: p.longitude, width: 40, height: 40,
                                  iconSource: "qrc:/assets/planning/place_pin.png", key: "pin"}))
    }

    clip: true

    MapView {
        id: map
        objectName: "geoCanvasMap"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        // The fit follows the first view, once the frame of the start has been asked for.
        onReadyChanged: {
            if (!ready)
                return
            root._start()
            Qt.callLater(root._fitBounds)
        }
        onTapped: (latitude, longitude) => root._handleMapTap(latitude, longitude)
        onLongPressed: (latitude, longitude) => root._longPressAt(latitude, longitude)

        PositionTileLayers {
            satellite: root.mapType === "satellite"
            contours: false
        }
        TileLayer {
            objectName: "topographicTiles"
            readonly property var source: PositionMaps.topographicLayer()
            urlTemplate: source.urlTemplate
            attribution: source.attribution
            maxNativeZoom: source.maxNativeZoom
            retina: false
        }
        PolylineLayer {
            objectName: "geoCanvasLines"
            visible: (root.lines || []).length > 0 || (root.currentLine || []).length >= 2
            polylines: root._lines()
        }
        // Tappable, so a tap on a pin reaches no map tap.
        MarkerLayer {
            objectName: "geoCanvasPins"
            tappable: true
            markers: root._pinMarkers()
        }
    }

    // Sized nothing, so it covers no part of the map: only the markers take the pointer.
    Item {
        x: map.x
        y: map.y
        // By count, so a copy put in its place keeps the marker that is being dragged.
        Repeater {
            model: root._placedElements.length
            Item {
                id: marker
                objectName: "geoCanvasElement"
                required property int index
                readonly property var element: root._placedElements[index] || ({})
                readonly property point at: {
                    map.latitude; map.longitude; map.zoom; map.bearing; map.width; map.height
                    return map.project(element.latitude || 0, element.longitude || 0)
                }
                x: at.x - width / 2
                y: at.y - height / 2
                width: 40
                height: 40
                Loader {
                    anchors.fill: parent
                    source: marker.element.marker || ""
                }
                // A press that moves drags the element; a tap does nothing.
                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    property point pressedAt
                    property bool moved: false
                    onPressed: (mouse) => { pressedAt = Qt.point(mouse.x, mouse.y); moved = false }
                    onPositionChanged: (mouse) => {
                        if (!moved && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y)
                                < Qt.styleHints.startDragDistance)
                            return
                        if (!moved) {
                            moved = true
                            root._startDrag(marker.element.id)
                        }
                        root._updateDrag()
                    }
                    onReleased: if (moved) root._endDrag()
                    onCanceled: if (moved) root._endDrag()
                }
            }
        }
    }

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8
        MapRoundButton { objectName: "zoomInCanvas"; glyph: "add"; onClicked: root._zoomIn() }
        MapRoundButton { objectName: "zoomOutCanvas"; glyph: "remove"; onClicked: root._zoomOut() }
        MapRoundButton {
            objectName: "toggleMapCanvas"
            glyph: root.mapType === "standard" ? "satellite" : "map"
            onClicked: root._toggleMapType()
        }
    }
}
