// The placed elements of the canvas planner, bottom to top in the canvas's layer order,
// each with its top-left corner at its position and its layer's opacity. Each can be
// dragged: its feedback is drawn at 1 / zoom and the drop target moves it. The rows are
// a model that changes by the elements added, removed or moved, and no element's item
// depends on the zoom: a zoom step changes only the canvas's transform, and the model hides
// the elements that step leaves outside the view (and shows those it brings in).
import QtQuick
import Hortana.Planner

Item {
    id: root
    objectName: "layeredElementRenderer"

    property GardenCanvasFix canvas: null
    property bool showCategories: true

    signal plantInfoRequested(int index)

    Repeater {
        model: root.canvas ? root.canvas.renderedElements : null
        delegate: ElementDragSource {
            id: placed
            objectName: "placedElement"
            required property int elementIndex
            required property var ref
            required property real layerOpacity
            required property point position
            required property var description
            required property bool inView
            // A plant without a diameter takes half its species' width at the canvas's scale.
            readonly property real plantSize: description.hasPlant
                ? (description.diameter !== undefined && description.diameter !== null
                   ? description.diameter : description.speciesWidth / 2) * root.canvas.pixelsPerMeter
                : 0
            x: position.x
            y: position.y
            visible: inView
            width: icon.width
            height: icon.height
            opacity: dragging ? 0.5 : layerOpacity
            dragData: ({kind: "placed", ref: placed.ref})
            feedbackElement: description
            feedbackSize: plantSize
            feedbackHideLabel: description.hasPlant
            zoomedCanvas: root.canvas
            ElementIcon {
                id: icon
                element: placed.description
                size: placed.plantSize
                hideLabel: placed.description.hasPlant
                showCategories: placed.description.hasPlant && root.showCategories
                onInfoTapped: root.plantInfoRequested(placed.elementIndex)
            }
        }
    }
}
