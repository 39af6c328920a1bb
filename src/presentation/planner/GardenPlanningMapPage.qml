// The on-map planner of one garden: the planners' app bar over a map on which the user
// sets pins, the palette under it. Every change of the page's own state hands the map new
// empty lists, which takes its pins away; the map's own changes (pins, zoom, map type)
// keep them. Nothing of it is stored: it goes with the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Planner

Page {
    id: page
    objectName: "gardenPlanningMapPage"

    // The garden's route form ({"id", "name", ...}).
    property var garden: ({})
    property bool showCategories: true

    readonly property alias pageState: pageState
    readonly property alias plan: plan
    readonly property alias mapCanvas: mapCanvas
    // How often the page has handed the map new lists.
    property int builds: 0

    GardenPlanningPageState {
        id: pageState
        garden: page.garden
    }
    GeoGardenPlan {
        id: plan
    }

    function rebuild() {
        mapCanvas.points = []
        mapCanvas.lines = []
        mapCanvas.currentLine = []
        builds += 1
    }
    // The size dialog opens as on the canvas planner; the map has no size to take.
    function showSizeDialog() {
        Dialogs.open(sizeDialog, page, {pageState: pageState})
    }

    // A picked background is not shown; the pick itself is a change of the page.
    Connections {
        target: pageState
        function onBackgroundChanged() { page.rebuild() }
    }

    Component {
        id: sizeDialog
        GardenSizeDialog {}
    }

    header: GardenPlanningAppBar {
        title: qsTr("tPLANNER_MAP_TITLE").arg(pageState.gardenName)
        showCategories: page.showCategories
        canGoBack: AppRoot.router !== null
        onBackRequested: AppRoot.router.maybePopPage()
        onUndoRequested: if (plan.undo()) page.rebuild()
        onRedoRequested: if (plan.redo()) page.rebuild()
        onPickBackgroundRequested: pageState.pickBackground()
        // Plans are not stored or exported yet.
        onSaveRequested: {}
        onExportRequested: {}
        onNewRequested: page.showSizeDialog()
        onShowCategoriesToggled: (show) => page.showCategories = show
    }

    GeoGardenMapCanvas {
        id: mapCanvas
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: palette.top
        elements: plan.elements
        onMoveRequested: (element, latitude, longitude) => plan.moveElement(element.id, latitude, longitude)
    }

    ToolPalette {
        id: palette
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        pageState: pageState
        // The palette keeps the chosen plant itself.
        onPlantSelected: (plant) => {}
        onToolSelected: (tool) => {
            pageState.selectedTool = tool
            page.rebuild()
        }
        onBrushSizeEdited: (size) => page.rebuild()
        onColorEdited: (color) => page.rebuild()
    }
}
