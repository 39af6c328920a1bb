// The strip under the planner's canvas: the five plant types, which drag onto the canvas
// (each as the garden plant chosen for it, once one is), and the brush and eraser, which
// a tap chooses and a second tap lets go; while the brush is chosen, the brush colour and
// size as well. Its choices are its own; it reports each change.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Planner

Rectangle {
    id: root
    objectName: "toolPalette"

    // Offers the garden plants of a type (plantSections) and the drag data.
    property GardenPlanningPageState pageState: null

    signal plantSelected(var plant)
    signal toolSelected(string tool)
    signal brushSizeEdited(real size)
    signal colorEdited(color color)

    // Plant type index -> the chosen garden plant's entry.
    property var plantChoices: ({})
    // "brush", "eraser" or "".
    property string selectedElement: ""
    property real brushSize: 20
    property color brushColor: "#4CAF50"

    readonly property var types: pageState ? pageState.paletteTypes() : []
    readonly property var tools: pageState ? pageState.paletteTools() : []
    readonly property bool brushSelected: selectedElement !== "" && selectedElement === brushName
    // The first tool named "brush", or the first tool.
    readonly property string brushName: {
        for (let i = 0; i < tools.length; ++i) {
            if (tools[i].name.toLowerCase() === "brush")
                return tools[i].name
        }
        return tools.length > 0 ? tools[0].name : ""
    }

    height: brushSelected ? 150 : 100
    color: "#EEEEEE"

    function entryOf(typeIndex) {
        const plant = plantChoices[typeIndex]
        const type = types[typeIndex]
        return plant ? Object.assign({}, type, {label: plant.name}) : type
    }
    function toggleTool(name) {
        selectedElement = selectedElement === name ? "" : name
        toolSelected(selectedElement)
    }
    function showPlantSelection(typeIndex) {
        const dialog = Dialogs.open(selectionDialog, root, {sections: pageState.plantSections(typeIndex)})
        if (!dialog)
            return
        dialog.selected.connect(plant => root.plantSelected(plant))
        dialog.selected.connect(plant => {
            const choices = Object.assign({}, root.plantChoices)
            choices[typeIndex] = plant
            root.plantChoices = choices
            root.selectedElement = ""
            root.plantSelected(plant)
        })
    }
    function pickColor() {
        const dialog = Dialogs.open(colorDialog, root, {initialColor: root.brushColor})
        if (dialog)
            dialog.picked.connect(color => {
                root.brushColor = color
                root.colorEdited(color)
            })
    }

    Component {
        id: selectionDialog
        PlantSelectionDialog {}
    }
    Component {
        id: colorDialog
        BrushColorDialog {}
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 4
        ListView {
            id: entries
            objectName: "paletteEntries"
            width: parent.width
            height: root.height - 4 - hint.height - (brushRow.visible ? brushRow.height : 0)
            orientation: ListView.Horizontal
            spacing: 12
            leftMargin: 12
            rightMargin: 12
            clip: true
            model: root.types.length + root.tools.length
            delegate: Item {
                id: slot
                required property int index
                readonly property bool isTool: index >= root.types.length
                readonly property var tool: isTool ? root.tools[index - root.types.length] : null
                width: isTool ? toolFrame.width : typeSource.width
                height: entries.height

                ElementDragSource {
                    id: typeSource
                    objectName: "paletteType_" + (slot.isTool ? "" : root.types[slot.index].name)
                    visible: !slot.isTool
                    dragEnabled: !slot.isTool
                    width: typeIcon.width
                    height: typeIcon.height
                    opacity: dragging ? 0.5 : 1
                    readonly property var choice: slot.isTool ? undefined : root.plantChoices[slot.index]
                    dragData: slot.isTool || !root.pageState ? undefined
                              : choice ? root.pageState.plantData(choice.index) : root.pageState.typeData(slot.index)
                    feedbackElement: slot.isTool ? null : root.entryOf(slot.index)
                    ElementIcon {
                        id: typeIcon
                        element: slot.isTool ? null : root.entryOf(slot.index)
                        showEditBadge: true
                    }
                    TapHandler {
                        onTapped: root.showPlantSelection(slot.index)
                    }
                }
                Rectangle {
                    id: toolFrame
                    objectName: slot.isTool ? "paletteTool_" + slot.tool.name : ""
                    visible: slot.isTool
                    width: toolIcon.width + 8
                    height: toolIcon.height + 8
                    radius: 8
                    color: "transparent"
                    border.width: 2
                    border.color: slot.isTool && root.selectedElement === slot.tool.name ? "#4CAF50" : "transparent"
                    ElementIcon {
                        id: toolIcon
                        anchors.centerIn: parent
                        element: slot.tool
                    }
                    TapHandler {
                        onTapped: root.toggleTool(slot.tool.name)
                    }
                }
            }
        }
        Row {
            id: hint
            width: parent.width
            height: 16
            Label {
                text: "arrow_back"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: "black"
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32
                height: 1
                color: "black"
            }
            Label {
                text: "arrow_forward"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: "black"
            }
        }
        Row {
            id: brushRow
            visible: root.brushSelected
            width: parent.width
            height: 50
            ToolButton {
                objectName: "paletteColorButton"
                width: 48
                height: 48
                contentItem: Label {
                    text: "color_lens"
                    font.family: "Material Icons"
                    font.pixelSize: 24
                    color: root.brushColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.pickColor()
            }
            Slider {
                objectName: "paletteBrushSize"
                width: parent.width - 48
                height: 48
                from: 5
                to: 100
                value: root.brushSize
                onMoved: {
                    root.brushSize = value
                    root.brushSizeEdited(value)
                }
            }
        }
    }
}
