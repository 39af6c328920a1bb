// The map of the boundary editor: base tiles, optional contours, the drawn rings in
// green and the ring being drawn in orange with their corner pins, the garden's plants
// as green dots, the cross-hair, the
// zoom and device-position buttons, the address search, and the base-layer, contour
// and full-screen buttons. A tap reports its place (the editor sets a corner there), as
// the cross-hair's "set point" does.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Map
import Hortana.GardenMap
import Hortana.Positions

Item {
    id: root
    objectName: "gardenBoundaryMap"

    // The points of the first centring.
    property var points: []
    // Rings drawn green, and the corners being drawn, orange.
    property var paths: []
    property var currentPath: []
    // The garden's plants, as dots: where the boundary runs around them.
    property var plantPoints: []
    property GardenMapController controller: null
    property bool fullscreenButton: false
    property var initialCenter: null
    property real initialZoom: 16
    property bool satellite: false
    property bool showContours: false
    readonly property alias mapView: map
    readonly property real closestFitZoom: 19

    signal fullscreenRequested()
    signal tapped(real latitude, real longitude)

    function meanOf(points) {
        let lat = 0, lng = 0
        for (const p of points) { lat += p.latitude; lng += p.longitude }
        return {latitude: lat / points.length, longitude: lng / points.length}
    }
    function startView() {
        const points = root.points || []
        const start = points.length > 0 ? meanOf(points)
                                        : (root.initialCenter || {latitude: 48, longitude: 11})
        map.moveTo(start.latitude, start.longitude, points.length > 0 ? 16 : root.initialZoom)
        fit()
    }
    // Every point shown: a boundary fills the map (at zoom 16 a garden of a thousand square
    // metres is some 25 pixels wide, its corners' pins on top of each other), up to zoom 19;
    // a single point at zoom 16.
    function fit() {
        if (!map.ready)
            return
        const all = (root.points || []).slice()
        for (const path of root.paths || [])
            for (const p of path) all.push(p)
        for (const p of root.currentPath || []) all.push(p)
        const middle = PositionMaps.boundsCenter(all)
        if (!middle)
            return
        if (all.length > 1 && map.fitBounds(all, 48)) {
            if (map.zoom > root.closestFitZoom)
                map.moveTo(middle.latitude, middle.longitude, root.closestFitZoom)
            return
        }
        map.moveTo(middle.latitude, middle.longitude, 16)
    }
    function zoomBy(step) {
        map.moveTo(map.latitude, map.longitude, Math.max(1, Math.min(23, Math.round(map.zoom) + step)))
    }
    function closed(points) {
        return points.length >= 3 ? points.concat([points[0]]) : points
    }
    function lines() {
        const out = []
        for (const path of root.paths || [])
            if (path.length >= 2)
                out.push({points: closed(path), color: "#43A047", width: 4})
        if ((root.currentPath || []).length >= 2)
            out.push({points: closed(root.currentPath), color: "#FB8C00", width: 4})
        return out
    }
    function ringPoints() {
        const all = []
        for (const path of root.paths || [])
            for (const p of path) all.push(p)
        return all
    }
    function askAddress() {
        const dialog = addressDialog.createObject(Window.window ? Window.window.contentItem : root)
        dialog.open()
    }

    implicitHeight: 300
    clip: true
    // An owner that sets the start view after the map is laid out still gets it.
    onInitialCenterChanged: if (map.ready && (root.points || []).length === 0) startView()
    onInitialZoomChanged: if (map.ready && (root.points || []).length === 0) startView()

    Connections {
        target: root.controller
        function onMoveRequested(latitude, longitude, zoom) { map.moveTo(latitude, longitude, zoom) }
        function onAddressNotFound() { SnackBars.show(qsTr("tAddressNotFound"), "error") }
        function onLocationNotFound() { SnackBars.show(qsTr("tNO_DEVICE_POSITION"), "plain") }
    }

    MapView {
        id: map
        objectName: "gardenBoundaryMapView"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        rotationEnabled: false
        minZoom: 1
        maxZoom: 23
        onReadyChanged: if (ready) root.startView()
        onTapped: (latitude, longitude) => root.tapped(latitude, longitude)
        onCameraChanged: {
            if (ready && root.controller)
                root.controller.center = {latitude: latitude, longitude: longitude}
        }

        PositionTileLayers {
            satellite: root.satellite
            contours: root.showContours
        }
        PolylineLayer {
            objectName: "boundaryLines"
            polylines: root.lines()
        }
    }

    PositionPins {
        map: map
        points: root.plantPoints || []
        glyph: "circle"
        color: "#2E7D32"
        glyphSize: 10
        box: 12
        pinName: "plantPin"
    }
    PositionPins {
        map: map
        points: root.ringPoints()
        glyph: "location_on"
        color: "#E53935"
        glyphSize: 20
        box: 24
        pinName: "boundaryPin"
    }
    Repeater {
        model: root.currentPath
        Rectangle {
            objectName: "cornerDot"
            readonly property point at: {
                map.latitude; map.longitude; map.zoom; map.width; map.height
                return map.project(modelData.latitude, modelData.longitude)
            }
            x: at.x - 6
            y: at.y - 6
            width: 12
            height: 12
            radius: 6
            color: "#FB8C00"
        }
    }
    PositionCrossHair {}

    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8
        MapRoundButton { objectName: "zoomIn"; glyph: "add"; onClicked: root.zoomBy(1) }
        MapRoundButton { objectName: "zoomOut"; glyph: "remove"; onClicked: root.zoomBy(-1) }
        Item { width: 1; height: 8 }
        MapRoundButton {
            objectName: "centerLocation"
            glyph: "location_on"
            onClicked: if (root.controller) root.controller.centerOnCurrentLocation()
        }
    }
    MapRoundButton {
        objectName: "centerOnAddress"
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: "search"
        enabled: !(root.controller && root.controller.searching)
        onClicked: root.askAddress()
    }
    Column {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        spacing: 8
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
            objectName: "positionFullscreen"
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

    Component {
        id: addressDialog
        AddressSearchDialog {
            onSearched: address => { if (root.controller) root.controller.centerOnAddress(address) }
            onClosed: destroy()
        }
    }
}
