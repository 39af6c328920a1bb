// The canvas planner's drawing surface: inside the pan-and-zoom view the background, the
// placed elements layer by layer and the freehand layer; over the view the scale, the
// zoom controls and the layer panel.
import QtQuick
import Hortana.Planner

GardenCanvasFix {
    id: root
    objectName: "gardenCanvas"

    // "brush", "eraser" or "" for none.
    property string selectedTool: ""
    property real brushSize: 20
    property color brushColor: "#4CAF50"
    property url backgroundSource: ""
    property bool showCategories: true

    signal plantInfoRequested(int index)
    signal addRequested(var data, point position)
    signal moveRequested(var ref, point position)

    function layerSetting(name, field, fallback) {
        const list = root.layers
        for (let i = 0; i < list.length; ++i) {
            if (list[i].name === name)
                return list[i][field]
        }
        return fallback
    }
    readonly property bool brushLayerVisible: layerSetting("Brush", "visible", false)

    panEnabled: selectedTool !== "brush"

    Item {
        id: content
        objectName: "canvasContent"
        width: root.canvasWidth
        height: root.canvasHeight
        transform: Matrix4x4 { matrix: root.canvasTransform }

        Rectangle {
            objectName: "canvasBackground"
            anchors.fill: parent
            visible: root.layerSetting("Background", "visible", true)
            opacity: root.layerSetting("Background", "opacity", 1)
            color: "#C8E6C9"
            Image {
                anchors.fill: parent
                visible: root.backgroundSource.toString() !== ""
                source: root.backgroundSource
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
        }

        ElementDropTarget {
            anchors.fill: parent
            canvas: root
            plan: root.plan
            // The freehand layer covers the canvas while it draws: no drop reaches this area then.
            enabled: !brushLayer.drawingEnabled
            onAddRequested: (data, position) => root.addRequested(data, position)
            onMoveRequested: (ref, position) => root.moveRequested(ref, position)
        }

        LayeredElementRenderer {
            anchors.fill: parent
            canvas: root
            showCategories: root.showCategories
            onPlantInfoRequested: (index) => root.plantInfoRequested(index)
        }
    }

    BrushLayer {
        id: brushLayer
        objectName: "canvasBrushLayer"
        anchors.fill: parent
        visible: root.brushLayerVisible
        drawingEnabled: root.brushLayerVisible && (root.selectedTool === "brush" || root.selectedTool === "eraser")
        erasing: root.selectedTool === "eraser"
        opacity: root.layerSetting("Brush", "opacity", 1)
        brushSize: root.brushSize
        brushColor: root.brushColor
        plan: root.plan
        viewTransform: root.canvasTransform
        onStrokeEnded: root.plan.record()
    }

    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            root.zoomBy(activeScale / lastScale, centroid.position)
            lastScale = activeScale
        }
    }
    WheelHandler {
        target: null
        onWheel: (event) => root.zoomBy(Math.pow(1.2, event.angleDelta.y / 120), point.position)
    }

    ScaleIndicator {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: root.scaleText
        barWidth: root.scaleBarWidth
    }
    ZoomControls {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 16
        anchors.bottomMargin: 120
        canvas: root
    }
    LayerPanel {
        anchors.top: parent.top
        anchors.right: parent.right
        canvas: root
    }
}
