// The canvas planner of one garden: the app bar over the canvas, the palette under it.
// The plan lives in the page's state and goes with the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Planner

Page {
    id: page
    objectName: "gardenPlanningPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    property var garden: routeArgs.garden || ({})

    property bool showCategories: true
    property real brushSize: 20
    property color brushColor: "#4CAF50"

    readonly property alias pageState: pageState
    readonly property alias canvas: canvas

    GardenPlanningPageState {
        id: pageState
        garden: page.garden
    }

    function showSizeDialog() {
        const dialog = Dialogs.open(sizeDialog, page, {pageState: pageState})
        if (dialog)
            dialog.sizeConfirmed.connect((width, height) => pageState.setGardenSize(width, height))
    }

    Component {
        id: sizeDialog
        GardenSizeDialog {}
    }

    // Ctrl+Z and Ctrl+Y undo and redo, + and − zoom; keys the controls leave reach the page.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: (event) => {
        const control = (event.modifiers & Qt.ControlModifier) !== 0
        if (control && event.key === Qt.Key_Z)
            pageState.undo()
        else if (control && event.key === Qt.Key_Y)
            pageState.redo()
        else if (!control && (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal))
            canvas.zoomIn()
        else if (!control && event.key === Qt.Key_Minus)
            canvas.zoomOut()
        else
            return
        event.accepted = true
    }

    header: GardenPlanningAppBar {
        title: qsTr("tPLANNER_TITLE").arg(pageState.gardenName)
        showCategories: page.showCategories
        canGoBack: page.routeName !== "" && AppRoot.router !== null
        onBackRequested: AppRoot.router.maybePopPage()
        onUndoRequested: pageState.undo()
        onRedoRequested: pageState.redo()
        onPickBackgroundRequested: pageState.pickBackground()
        // Plans are not stored or exported yet.
        onSaveRequested: {}
        onExportRequested: {}
        onNewRequested: page.showSizeDialog()
        onShowCategoriesToggled: (show) => page.showCategories = show
    }

    PlanningCanvas {
        id: canvas
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: palette.top
        plan: pageState.plan
        gardenWidth: pageState.gardenWidth
        gardenHeight: pageState.gardenHeight
        selectedTool: pageState.selectedTool
        brushSize: page.brushSize
        brushColor: page.brushColor
        backgroundSource: pageState.backgroundSource
        showCategories: page.showCategories
        onAddRequested: (data, position) => pageState.addElement(data, position)
        onMoveRequested: (ref, position) => pageState.moveElement(ref, position)
        onPlantInfoRequested: (index) => {
            const info = pageState.plantInfo(index)
            if (info.title !== undefined)
                Dialogs.open(infoDialog, page, {info: info})
        }
    }

    ToolPalette {
        id: palette
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pageState: pageState
        brushSize: page.brushSize
        brushColor: page.brushColor
        // The palette keeps the chosen plant itself and drags it.
        onPlantSelected: (plant) => {}
        onToolSelected: (tool) => pageState.selectedTool = tool
        onBrushSizeEdited: (size) => page.brushSize = size
        onColorEdited: (color) => page.brushColor = color
    }

    Component {
        id: infoDialog
        PlantInfoDialog {}
    }
}
