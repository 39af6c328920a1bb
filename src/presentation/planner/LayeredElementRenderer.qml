// The placed elements of the canvas planner, bottom to top in the canvas's layer order,
// each with its top-left corner at its position and its layer's opacity.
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
        delegate: Item {
            id: placed
            objectName: "placedElement"
            required property var modelData
            readonly property int elementIndex: modelData.index
            x: modelData.x
            y: modelData.y
            width: icon.width
            height: icon.height
            opacity: modelData.opacity
            ElementIcon {
                id: icon
                element: placed.modelData
                // A plant without a diameter takes half its species' width at the canvas's scale.
                size: placed.modelData.hasPlant
                      ? (placed.modelData.diameter !== undefined && placed.modelData.diameter !== null
                         ? placed.modelData.diameter : placed.modelData.speciesWidth / 2) * root.canvas.pixelsPerMeter
                      : 0
                hideLabel: placed.modelData.hasPlant
                showCategories: placed.modelData.hasPlant && root.showCategories
                onInfoTapped: root.plantInfoRequested(placed.elementIndex)
            }
        }
    }
}
