// The strip of the five plant types under the simulation board. A tap on a slot chooses
// which of the garden's plants of that type it holds; a drag carries that plant onto the
// board, where the board shows whether it fits. A slot without a plant drags, but places
// nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Planner
import Hortana.Simulation

Rectangle {
    id: root
    objectName: "plantPalette"

    property GardenBoardState boardState: null
    // Plant type index -> the chosen garden plant's entry ({index, name, ...}).
    property var choices: ({})
    readonly property var types: boardState ? boardState.paletteTypes() : []
    readonly property bool dragging: slots.draggingCount > 0

    height: 100
    color: "#EEEEEE"

    function slotElement(typeIndex) {
        const choice = choices[typeIndex]
        const type = types[typeIndex]
        return choice ? Object.assign({}, type, {label: choice.name}) : type
    }
    function choosePlant(typeIndex) {
        const dialog = Dialogs.open(selectionDialog, root, {sections: boardState.plantSections(typeIndex)})
        if (!dialog)
            return
        dialog.selected.connect(plant => {
            const next = Object.assign({}, root.choices)
            next[typeIndex] = plant
            root.choices = next
        })
    }

    Component {
        id: selectionDialog
        PlantSelectionDialog {}
    }

    ListView {
        id: slots
        objectName: "plantPaletteSlots"
        property int draggingCount: 0
        anchors.fill: parent
        anchors.topMargin: 6
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 12
        rightMargin: 12
        clip: true
        interactive: draggingCount === 0
        model: root.types.length
        delegate: ElementDragSource {
            id: slot
            required property int index
            readonly property var type: root.types[index]
            readonly property var choice: root.choices[index]
            objectName: "simulationSlot_" + index
            width: icon.width
            height: icon.height
            opacity: dragging ? 0.5 : 1
            dragData: choice ? choice.index : -1
            feedbackElement: choice && root.boardState ? root.boardState.plantElement(choice.index) : type
            onDraggingChanged: slots.draggingCount += dragging ? 1 : -1
            onDragStarted: {
                if (choice && root.boardState)
                    root.boardState.startDragging(choice.index)
            }
            onDragMoved: scenePosition => {
                if (root.boardState)
                    root.boardState.updateHoverFromGlobal(scenePosition)
            }
            onDragEnded: {
                if (root.boardState)
                    root.boardState.clearHover()
            }
            ElementIcon {
                id: icon
                objectName: "simulationSlotIcon"
                element: root.slotElement(slot.index)
                showEditBadge: true
            }
            TapHandler {
                onTapped: root.choosePlant(slot.index)
            }
        }
    }
}
