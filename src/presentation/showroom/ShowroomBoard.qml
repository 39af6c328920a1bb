// The showroom board: the tilted bed with its glowing grid and cells, the plant and tree
// billboards standing on it, the climber and fungi chips, the selected layer's label and
// the button that turns the board. Taps and long presses are matched in C++ against what
// is drawn and come out as cellTapped and cellLongPressed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Showroom

ShowroomBoardItem {
    id: view
    objectName: "showroomBoard"

    readonly property color accent: "#49E6FF"
    readonly property color selection: "#FFE070"
    // The board itself is not clipped; its magnified front row ends at the component's edge.
    clip: true

    RadialGradient {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1B2A33" }
            GradientStop { position: 0.55; color: "#0E161C" }
            GradientStop { position: 1.0; color: "#05080B" }
        }
    }

    Item {
        id: board
        objectName: "showroomBoardPlane"
        x: view.boardOrigin.x
        y: view.boardOrigin.y
        width: view.boardSide
        height: view.boardSide
        transform: Matrix4x4 { matrix: view.boardMatrix }

        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0.02, 0.03, 0.04, 0.85)
        }
        GridGlowPainter {
            x: -margin
            y: -margin
            width: board.width + 2 * margin
            height: board.height + 2 * margin
            cellCount: view.extent
            cellSize: view.cellSize
            color: view.accent
            intensity: view.gridIntensity
        }
        Repeater {
            model: view.cells
            delegate: Rectangle {
                objectName: "showroomCell_" + modelData.i + "_" + modelData.j
                readonly property string layerKey: modelData.layerKey
                readonly property int slotIndex: modelData.slotIndex
                x: modelData.x
                y: modelData.y
                width: view.cellSize
                height: view.cellSize
                color: modelData.tree ? "transparent"
                     : !modelData.unlocked ? Qt.rgba(0, 0, 0, 0.55)
                     : modelData.occupied ? Qt.rgba(view.accent.r, view.accent.g, view.accent.b, 0.10)
                     : modelData.selected ? Qt.rgba(view.selection.r, view.selection.g, view.selection.b, 0.08)
                     : "transparent"
                border.width: modelData.selected ? 1.4 : 0
                border.color: view.selection
            }
        }
        Repeater {
            model: view.plantBillboards
            delegate: PlantBillboard {
                objectName: "showroomPlantBillboard"
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                plantId: modelData.plantId
                transform: Matrix4x4 { matrix: view.billboardMatrix(modelData.width, modelData.height, false) }
            }
        }
        TreeBillboardArt {
            objectName: "showroomTree"
            visible: view.hasTree
            x: view.treeBillboard.x || 0
            y: view.treeBillboard.y || 0
            width: view.treeBillboard.width || 0
            height: view.treeBillboard.height || 0
            pictures: view.treeBillboard.pictures || []
            trunkColor: view.treeBillboard.trunkColor || "#6E4824"
            transform: Matrix4x4 { matrix: view.billboardMatrix(view.treeBillboard.width || 0, view.treeBillboard.height || 0, false) }
        }
        EmptyTreeHint {
            objectName: "showroomEmptyTreeHint"
            visible: !view.hasTree
            accent: view.accent
            x: view.emptyTreeHint.x || 0
            y: view.emptyTreeHint.y || 0
            width: view.emptyTreeHint.width || 0
            height: view.emptyTreeHint.height || 0
            transform: Matrix4x4 { matrix: view.billboardMatrix(view.emptyTreeHint.width || 0, view.emptyTreeHint.height || 0, true) }
        }
        Repeater {
            model: view.chips
            delegate: ChipBillboard {
                objectName: "showroomChip_" + modelData.layerKey + "_" + modelData.slotIndex
                x: modelData.x
                y: modelData.y
                width: modelData.size
                height: modelData.size
                plantId: modelData.plantId
                selected: modelData.selected
                accent: view.accent
                selection: view.selection
                transform: Matrix4x4 { matrix: view.billboardMatrix(modelData.size, modelData.size, false) }
            }
        }
    }

    LayerHint {
        objectName: "showroomLayerHint"
        x: 10
        y: 8
        shownLayer: view.layerHint
        accent: view.accent
    }
    RotateButton {
        objectName: "showroomRotate"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        accent: view.accent
        onClicked: view.rotate()
    }
}
