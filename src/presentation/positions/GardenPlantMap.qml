// The small map of a plant's position panel: base tiles, optional contours, the hedge
// lines, a blue pin per point, the cross-hair and the zoom, base-layer, contour and
// full-screen buttons. A tap anywhere reports the tapped point.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Map
import Hortana.GardenMap
import Hortana.Positions

Item {
    id: root
    objectName: "gardenPlantMap"

    property var mapPoints: []
    property var paths: []
    property var currentPath: []
    // The garden's boundary rings, or none.
    property var gardenGeoData: []
    property GardenPlantMapController controller: null
    property bool fullscreenButton: false
    property real zoomLevel: 16
    property bool satellite: false
    property bool showContours: false
    property var lastCenter: null
    readonly property alias mapView: map

    signal tapped(double latitude, double longitude)
    signal fullscreenRequested()

    function moveTo(latitude, longitude) {
        map.moveTo(latitude, longitude, root.zoomLevel)
        root.lastCenter = {latitude: latitude, longitude: longitude}
    }
    function zoomBy(step) {
        root.zoomLevel = Math.max(1, Math.min(19, root.zoomLevel + step))
        if (root.lastCenter)
            map.moveTo(root.lastCenter.latitude, root.lastCenter.longitude, root.zoomLevel)
        else
            map.zoom = root.zoomLevel
    }
    function boundaryMean() {
        let lat = 0, lng = 0, n = 0
        for (const ring of root.gardenGeoData || [])
            for (const p of ring) { lat += p.latitude; lng += p.longitude; ++n }
        return n > 0 ? {latitude: lat / n, longitude: lng / n} : null
    }
    // First the last point (or the boundary, or 48, 11), then the middle of all points.
    function startView() {
        const points = root.mapPoints || []
        const start = points.length > 0 ? points[points.length - 1] : (boundaryMean() || {latitude: 48, longitude: 11})
        moveTo(start.latitude, start.longitude)
        const all = points.slice()
        for (const path of root.paths || [])
            for (const p of path) all.push(p)
        for (const p of root.currentPath || []) all.push(p)
        const middle = PositionMaps.boundsCenter(all)
        if (middle)
            moveTo(middle.latitude, middle.longitude)
    }
    function lines() {
        const out = []
        for (const path of root.paths || [])
            if (path.length >= 2)
                out.push({points: path, color: "#43A047", width: 4})
        if ((root.currentPath || []).length >= 2)
            out.push({points: root.currentPath, color: "#FB8C00", width: 4})
        return out
    }

    implicitHeight: 300
    clip: true

    Component.onCompleted: {
        if (controller)
            controller.centerAction = (latitude, longitude) => root.moveTo(latitude, longitude)
    }
    onGardenGeoDataChanged: if (map.ready && (root.mapPoints || []).length === 0) startView()

    MapView {
        id: map
        objectName: "gardenPlantMapView"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        rotationEnabled: false
        minZoom: 1
        maxZoom: 19
        onReadyChanged: if (ready) root.startView()
        onTapped: (latitude, longitude) => root.tapped(latitude, longitude)
        onCameraChanged: {
            if (!ready)
                return
            root.lastCenter = {latitude: latitude, longitude: longitude}
            root.zoomLevel = zoom
            if (root.controller)
                root.controller.center = root.lastCenter
        }

        PositionTileLayers {
            satellite: root.satellite
            contours: root.showContours
        }
        PolylineLayer {
            objectName: "hedgeLines"
            polylines: root.lines()
        }
    }

    PositionPins {
        map: map
        points: root.mapPoints
        pinName: "plantPositionPin"
    }
    PositionCrossHair {}

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8
        MapRoundButton { objectName: "zoomIn"; glyph: "add"; onClicked: root.zoomBy(1) }
        MapRoundButton { objectName: "zoomOut"; glyph: "remove"; onClicked: root.zoomBy(-1) }
        MapRoundButton {
            objectName: "toggleMapStyle"
            glyph: "layers"
            onClicked: root.satellite = !root.satellite
        }
        MapRoundButton {
            objectName: "toggleContours"
            glyph: "terrain"
            fill: root.showContours ? "#43A047" : "white"
            onClicked: root.showContours = !root.showContours
        }
        MapRoundButton {
            objectName: "gpPositionFullscreen"
            visible: root.fullscreenButton
            glyph: "fullscreen"
            tip: qsTr("tFULLSCREEN")
            onClicked: root.fullscreenRequested()
        }
    }
    PositionAttributions {
        satellite: root.satellite
        contours: root.showContours
    }
}
