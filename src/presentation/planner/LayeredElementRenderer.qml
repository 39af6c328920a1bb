// The placed elements of the canvas planner, bottom to top in the canvas's layer order,
// each with its top-left corner at its position and its layer's opacity. Each can be
// dragged: its feedback is drawn at 1 / zoom and the drop target moves it.
import QtQuick
import Hortana.Planner

Item {
    id: root
    objectName: "layeredElementRenderer"

    property GardenCanvasFix canvas: null
    property bool showCategories: true

    signal plantInfoRequested(int index)

    Repeater {
        model: root.canvas ? root.canvas.renderedElements : []
        delegate: ElementDragSource {
            id: placed
            objectName: "placedElement"
            required property var modelData
            readonly property int elementIndex: modelData.index
            // A plant without a diameter takes half its species' width at the canvas's scale.
            readonly property real plantSize: modelData.hasPlant
                ? (modelData.diameter !== undefined && modelData.diameter !== null
                   ? modelData.diameter : modelData.speciesWidth / 2) * root.canvas.pixelsPerMeter
                : 0
            x: modelData.x
            y: modelData.y
            width: icon.width
            height: icon.height
            opacity: dragging ? 0.5 : modelData.opacity
            dragData: ({kind: "placed", ref: modelData.ref})
            feedbackElement: modelData
            feedbackSize: plantSize
            feedbackHideLabel: modelData.hasPlant
            feedbackScale: 1 / root.canvas.zoom
            ElementIcon {
                id: icon
                element: placed.modelData
                size: placed.plantSize
                hideLabel: placed.modelData.hasPlant
                showCategories: placed.modelData.hasPlant && root.showCategories
                onInfoTapped: root.plantInfoRequested(placed.elementIndex)
            }
        }
    }
}
