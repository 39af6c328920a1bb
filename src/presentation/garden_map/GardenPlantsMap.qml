// The map of one garden: base tiles, the wetness picture, boundary, crowns,
// shadows, plant icons, labels, hedges, measuring, contour lines and the device
// position, with the north arrow and reset button, the banners of waiting
// actions and the map controls over it.
import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Map
import Hortana.GardenMap
import Hortana.Drawing
import Hortana.Terrain
import Hortana.Drone
import Hortana.Snapshots

Item {
    id: root
    objectName: "gardenPlantsMap"

    readonly property alias mapState: mapState
    // Only shows the garden: no map buttons, drawing or plant sheets (the time-lapse).
    property bool readOnly: false
    readonly property alias mapView: mapItem
    readonly property alias droneLayers: dronePhotos.droneLayers
    // The terrain overlays of the switched-on modes (null while off).
    readonly property alias contourOverlay: contourOverlays.object
    readonly property alias wetnessOverlay: wetnessOverlays.object
    // The modes as plain numbers: they notify only when the mode itself changes, so the
    // overlays are not made anew on every other change of the map state.
    readonly property int contourModeKey: mapState.contourMode
    readonly property int wetnessModeKey: mapState.wetnessMode

    GardenPlantsMapState {
        id: mapState
        map: mapItem
        readOnly: root.readOnly
        shadowLayer: shadowLayer
        iconLayer: iconLayer
        tapLayer: tapLayer
        labelLayer: labelLayer
        crownLayer: crownLayer
        outlineLayer: outlineLayer
        hedgeLayer: hedgeLayer
        drawLayer: drawLayer.layerState
        savedAreaLayer: savedAreaLayer
        savedLineLayer: savedLineLayer
        savedPinLayer: savedPinLayer
        onLocationExplanationRequested: Dialogs.open(locationDialog, root, {})
        onPlantTapped: (plantIndex, latitude, longitude) => Dialogs.open(plantSheet, root, {
            mapState: mapState, plantIndex: plantIndex, tappedLatitude: latitude, tappedLongitude: longitude
        })
        onMessage: (key, durationMs) => SnackBars.show(qsTr(key), "primary", durationMs)
    }

    // One overlay per switched-on mode, keyed by it: a new mode replaces the overlay
    // with a fresh one, whose first computation follows at once.
    Instantiator {
        id: contourOverlays
        model: root.contourModeKey !== 0 ? [root.contourModeKey] : []
        delegate: MapContourOverlay {
            objectName: "contour-" + modelData
            map: mapItem
            lineLayer: contourLineLayer
            labelLayer: contourLabelLayer
            mode: modelData === 2 ? MapContourOverlay.FixedInterval : MapContourOverlay.FixedCount
            nLevels: 7
            onLoading: computing => mapState.reportContoursLoading(computing)
            onLevels: (lowest, highest, heights) => mapState.reportContourLevels(lowest, highest, heights)
        }
    }
    Instantiator {
        id: wetnessOverlays
        model: root.wetnessModeKey !== 0 ? [root.wetnessModeKey] : []
        delegate: MapWetnessOverlay {
            objectName: "wetness-" + modelData
            map: mapItem
            imageLayer: wetnessLayer
            method: [MapWetnessOverlay.Curvature, MapWetnessOverlay.Twi, MapWetnessOverlay.Combined][modelData - 1]
            opacity: 0.85
            // A mode that finds no elevation data to draw from says so, once, instead of showing nothing.
            property bool toldNoData: false
            function tellNoData() {
                if (toldNoData)
                    return
                toldNoData = true
                SnackBars.show(qsTr("tWETNESS_NO_ELEVATION_DATA"), "plain", 4000)
            }
            onNoData: tellNoData()
            onPictureChanged: if (!hasPicture) tellNoData()
        }
    }

    // The garden's drone photos: their list, import, tap placement and editor.
    GardenMapDronePhotos {
        id: dronePhotos
        anchors.fill: parent
        z: 5
        mapState: mapState
        map: mapItem
    }

    Component {
        id: plantSheet
        GardenPlantBottomSheet {}
    }

    Component {
        id: locationDialog
        LocationPermissionDialog {
            onAnswered: proceed => mapState.answerLocationExplanation(proceed)
        }
    }

    // The map and the two buttons a snapshot shows.
    Item {
        id: snapshotBoundary
        objectName: "pdfSnapshotBoundary"
        anchors.fill: parent

        MapView {
            id: mapItem
            objectName: "gardenMapView"
            anchors.fill: parent
            backgroundColor: "#E0E0E0"
            // The zoom buttons have no bound.
            minZoom: 0
            maxZoom: 30
            focus: true

            onTapped: (latitude, longitude) => {
                // A drone photo waiting for its tap takes it, unless the boundary or a plant move does.
                if (dronePhotos.takesTap)
                    dronePhotos.droneLayers.placePendingAt(latitude, longitude)
                else
                    mapState.handleMapTap(latitude, longitude)
            }

            Repeater {
                model: mapState.tileLayers
                delegate: TileLayer {
                    objectName: "gardenMapTiles"
                    urlTemplate: modelData.urlTemplate
                    attribution: modelData.attribution
                    maxZoom: modelData.maxZoom
                    retina: true
                }
            }
            // The wetness picture lies right over the base tiles; its overlay shows it once computed.
            ImageOverlayLayer {
                id: wetnessLayer
                objectName: "wetnessLayer"
                visible: false
            }
            // One overlay per shown drone photo, later ones above.
            Repeater {
                objectName: "droneOverlays"
                model: dronePhotos.droneLayers.overlays
                delegate: OverlayDroneImageLayer {
                    required property var modelData
                    map: mapItem
                    reference: modelData.reference
                    geodata: modelData.geodata
                    scaleX: modelData.scaleX
                    scaleY: modelData.scaleY
                    layerRotation: modelData.rotation
                    layerOpacity: modelData.opacity
                    maskColor: modelData.maskColor || ""
                    maskTolerance: modelData.maskTolerance
                    brightness: modelData.brightness
                }
            }
            // The garden's saved drawn layers: areas, lines, then point pins, drawn as one
            // picture that follows the camera like the plants' below.
            MapLayerCache {
                id: savedLayers
                objectName: "savedLayerCache"
                layer.enabled: savedLayers.cached
                layer.smooth: true

                PolygonLayer {
                    id: savedAreaLayer
                    objectName: "savedAreaLayer"
                }
                PolylineLayer {
                    id: savedLineLayer
                    objectName: "savedLineLayer"
                }
                MarkerLayer {
                    id: savedPinLayer
                    objectName: "savedPinLayer"
                    upright: true
                }
            }
            PolygonLayer {
                objectName: "borderLayer"
                visible: mapState.borderShown
                polygons: mapState.borderPolygons
            }
            // The plants' crowns, markers, outlines, tap targets and labels, thousands of
            // them in a big garden, are drawn as one picture that pans, turns and zooms
            // with the camera and is drawn anew only when the view strays or rests. The
            // picture is kept in tiles: a plant added, moved or synced draws only the
            // tiles it reaches into again. A tile draws every triangle of its plants, which
            // a software renderer pays for one by one: an eighth of the picture's side keeps
            // a tile of a dense garden to about 11,000 of them, where a quarter took 40,000.
            MapLayerCache {
                id: plantLayers
                objectName: "plantLayerCache"
                tileColumns: 8
                tileRows: 8
                layer.enabled: plantLayers.cached && !plantLayers.tiled
                layer.smooth: true

                PolygonLayer {
                    id: crownLayer
                    objectName: "crownLayer"
                    visible: mapState.crownsShown
                }
                MarkerLayer {
                    id: shadowLayer
                    objectName: "shadowLayer"
                    upright: true
                    visible: mapState.markersShown
                }
                MarkerLayer {
                    id: iconLayer
                    objectName: "iconLayer"
                    upright: true
                    visible: mapState.markersShown
                }
                PolygonLayer {
                    id: outlineLayer
                    objectName: "outlineLayer"
                    visible: mapState.outlinesShown
                }
                MarkerLayer {
                    id: tapLayer
                    objectName: "tapLayer"
                    upright: true
                    tappable: true
                    visible: mapState.tapTargetsShown
                    onTapped: (index, key) => mapState.handlePlantTap(key)
                }
                MarkerLayer {
                    id: labelLayer
                    objectName: "labelLayer"
                    upright: true
                    declutter: true
                    visible: mapState.labelsShown
                }
            }
            // The boundary being edited: its rings and one handle per vertex.
            PolygonLayer {
                objectName: "editBorderLayer"
                visible: mapState.editingBorder
                polygons: mapState.editBorderPolygons
            }
            HandleLayer {
                objectName: "borderHandles"
                visible: mapState.editingBorder
                handles: mapState.borderHandles
                onDragEnded: (index, latitude, longitude) => mapState.replaceBorderHandle(index, latitude, longitude)
            }
            PolylineLayer {
                id: hedgeLayer
                objectName: "hedgeLayer"
            }
            PolylineLayer {
                objectName: "measureLineLayer"
                polylines: mapState.measureLine
            }
            MapGridOverlay {
                objectName: "gridLayer"
                visible: mapState.showGrid
                spacing: mapState.gridSpacing
            }
            // Contour lines and their height labels over everything else; the labels turn with the map.
            PolylineLayer {
                id: contourLineLayer
                objectName: "contourLineLayer"
                visible: mapState.contourMode !== 0
            }
            MarkerLayer {
                id: contourLabelLayer
                objectName: "contourLabelLayer"
                visible: mapState.contourMode !== 0
            }
        }

        // Pins, the distance label and the device position: few items, placed on the map.
        Repeater {
            model: mapState.measureMarkers
            delegate: MapPin {
                map: mapItem
                objectName: "measureMarker"
                latitude: modelData.latitude
                longitude: modelData.longitude
                color: modelData.color
            }
        }
        Repeater {
            model: mapState.distanceLabel
            delegate: MapPin {
                map: mapItem
                objectName: "distanceLabel"
                latitude: modelData.latitude
                longitude: modelData.longitude
                text: modelData.text
            }
        }
        // Where the planting mode just set points.
        Repeater {
            model: mapState.previewPoints
            delegate: MapPin {
                map: mapItem
                objectName: "plantingPreviewPin"
                latitude: modelData.latitude
                longitude: modelData.longitude
                color: "#F44336"
            }
        }
        Repeater {
            model: mapState.locationMarkers
            delegate: LocationMarker {
                map: mapItem
                latitude: modelData.latitude
                longitude: modelData.longitude
                heading: modelData.heading
            }
        }

        Repeater {
            model: mapState.tileLayers
            // A read-only map's host lays its badge at the bottom and its controls along the top:
            // the credit goes to the top left, below the controls' band.
            delegate: Label {
                objectName: "attribution"
                anchors.right: root.readOnly ? undefined : parent.right
                anchors.bottom: root.readOnly ? undefined : parent.bottom
                anchors.left: root.readOnly ? parent.left : undefined
                anchors.top: root.readOnly ? parent.top : undefined
                anchors.margins: 8
                anchors.topMargin: 60
                anchors.bottomMargin: 12
                text: modelData.attribution
                font.pointSize: 10
                padding: 4
                background: Rectangle { color: root.Material.theme === Material.Dark ? Qt.rgba(0.19, 0.19, 0.19, 0.7) : Qt.rgba(1, 1, 1, 0.7) }
            }
        }
        ScaleBar {
            id: scaleBar
            map: mapItem
            anchors.horizontalCenter: root.readOnly ? undefined : parent.horizontalCenter
            anchors.left: root.readOnly ? parent.left : undefined
            anchors.leftMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
        }
        NorthArrowButton {
            visible: !root.readOnly
            map: mapItem
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            resetsMap: false
            onPressedArrow: mapState.resetNorth()
        }
        ResetViewButton {
            visible: !root.readOnly
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 8
            anchors.rightMargin: 56
            onClicked: mapState.resetToInitialView()
        }
    }

    // Banners of the actions that wait for a tap.
    MapBanner {
        objectName: "moveBanner"
        visible: mapState.hasPendingMove
        color: "#F57C00"
        icon: "open_with"
        text: I18n.format(qsTr("tTAP_MAP_TO_MOVE_PLANT"), {plant: mapState.pendingMovePlantName})
        onCloseRequested: mapState.cancelPendingPlantMove()
    }
    // The drone photo waiting for its tap.
    MapBanner {
        objectName: "droneBanner"
        visible: dronePhotos.droneLayers.hasPendingPlacement
        color: "#00897B"
        icon: "add_a_photo"
        text: qsTr("tTAP_MAP_TO_PLACE_PHOTO")
        onCloseRequested: dronePhotos.droneLayers.cancelPendingPlacement()
    }
    MapBanner {
        objectName: "shapeBanner"
        visible: mapState.shapeAwaitingTap
        color: "#303F9F"
        icon: "touch_app"
        text: qsTr("tTAP_MAP_TO_PLACE_SHAPE")
        onCloseRequested: mapState.cancelPendingShape()
    }
    MapBanner {
        objectName: "borderBanner"
        visible: mapState.editingBorder
        color: "#2E7D32"
        icon: "open_with"
        text: qsTr("tDRAG_BORDER_POINTS_HINT")
        onCloseRequested: mapState.cancelBorderEdit()
        Button {
            objectName: "borderSave"
            text: qsTr("tSAVE")
            flat: true
            Material.foreground: "white"
            background: Rectangle { radius: 4; color: "#43A047" }
            onClicked: mapState.saveBorderEdit()
        }
    }
    MapSnapshotController {
        id: snapshotController
        boundary: snapshotBoundary
    }
    PdfSnapshotButton {
        visible: !root.readOnly
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 56
        anchors.topMargin: 8
        controller: snapshotController
        gardenId: mapState.gardenId
        source: "map"
        heroTag: "mapSnapshotForPdf"
        zoomSource: () => mapState.currentZoom
        centerSource: () => ({latitude: mapItem.latitude, longitude: mapItem.longitude})
        visibleLayersSource: () => mapState.visibleLayerNames()
        mapControllerSource: () => mapItem
    }

    GardenMapControls {
        id: controls
        visible: !root.readOnly
        anchors.fill: parent
        mapState: mapState
    }

    // The live drawing layer: its map layers go on top of the map's, its buttons and
    // panel over the map controls.
    MapDrawLayer {
        id: drawLayer
        visible: !root.readOnly
        anchors.fill: parent
        map: mapItem
        controller: mapState.drawController
        gardenId: mapState.gardenId
        gardenPlants: mapState.gardenPlantList
        onModeSelected: name => mapState.toggleDrawMode(name)
        onPresetShape: (name, choice) => mapState.startPendingShape(name, choice)
    }

    // The placed preset shape's editor, over the map and its buttons.
    Loader {
        objectName: "presetShapeEditorSlot"
        anchors.fill: parent
        active: mapState.placedShape.type !== undefined
        sourceComponent: PresetShapeEditorOverlay {
            map: mapItem
            onCancelRequested: root.mapState.cancelPendingShape()
        }
        // Set once: the editor then owns its centre and sizes.
        onLoaded: {
            const shape = mapState.placedShape
            item.typeName = shape.type
            item.edges = shape.edges
            item.params = shape.params
            item.centerLatitude = shape.latitude
            item.centerLongitude = shape.longitude
            mapState.attachShapeEditor(item.editor)
        }
    }

    ContourStatusPill {
        visible: mapState.contourMode !== 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the scale bar, which shares the bottom centre.
        anchors.bottomMargin: Math.max(24, scaleBar.height + 12)
        loading: mapState.contoursLoading
        text: mapState.contourStatusText
    }

    // Left buttons: the drone photo import (with the drone feature) and the layer panel.
    Column {
        visible: !root.readOnly
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.bottomMargin: 270
        spacing: 0
        MapRoundButton {
            objectName: "addDronePhoto"
            enabled: !dronePhotos.droneLayers.importing
            width: 36
            height: 36
            glyph: "add_a_photo"
            fill: "#00897B"
            tip: qsTr("tADD_DRONE_PHOTO")
            onClicked: dronePhotos.droneLayers.importPhoto()
        }
        Item { width: 1; height: 60 }
        MapRoundButton {
            objectName: "layerPanel"
            width: 36
            height: 36
            glyph: "visibility"
            fill: "#1E88E5"
            tip: qsTr("tTOGGLE_LAYER_VISIBILITY")
            onClicked: mapState.toggleLayerPanel()
        }
        Item { width: 1; height: 8 }
    }

    Loader {
        objectName: "layerPanelSlot"
        anchors.fill: parent
        active: mapState.showLayerPanel
        sourceComponent: LayerVisibilityPanel {
            mapState: root.mapState
            droneLayers: dronePhotos.droneLayers
            screenWidth: root.width
            screenHeight: root.height
            onCloseRequested: root.mapState.toggleLayerPanel()
            onOpenDroneRequested: index => {
                // The panel closes first, then the editor opens.
                root.mapState.toggleLayerPanel()
                dronePhotos.droneLayers.openEditor(index)
            }
            onEditLayerRequested: layerId => root.mapState.editLayerFromPanel(layerId)
            onEditBorderRequested: {
                // The panel closes first, then the boundary editing switches.
                root.mapState.toggleLayerPanel()
                root.mapState.toggleBorderEditing()
            }
        }
    }
    Loader {
        objectName: "plantingModeSlot"
        anchors.fill: parent
        active: mapState.plantMode
        source: "qrc:/qt/qml/Hortana/Planting/PlantingModeWrapper.qml"
        onLoaded: item.mapState = root.mapState
    }

    Component.onDestruction: mapState.dispose()
}
