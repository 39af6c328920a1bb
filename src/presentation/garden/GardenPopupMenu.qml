// The garden menu of a garden's page: adding plants, editing, sharing, the planning guide,
// the maps, export, dashboard, future mode, offline preparation and deletion, and three
// more entries for administrators. A visitor's page offers no adding, editing or deleting.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.GardenEditor
import Hortana.GardenMap
import Hortana.Neighbours
import Hortana.Planting
import Hortana.Statistics

ToolButton {
    id: root
    objectName: "gardenPopupMenu"

    property GardenHandle garden: null
    // The planning guide shows on the page: its entry is offered only while it does not.
    property bool planningShown: true
    property bool isOwningGarden: true

    // Read when the menu opens, as the labels show them.
    property bool admin: false
    property bool futureOnAtOpen: false
    // The handle's own property: it follows the garden the handle is given after the page loads.
    readonly property var gardenMap: garden ? garden.routeMap : ({})
    readonly property FutureModeProvider futureMode: RootFutureMode.provider

    text: "more_vert"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 24
    Material.foreground: parent ? parent.Material.foreground : Material.foreground
    onClicked: {
        admin = GardenMenus.isAdmin()
        futureOnAtOpen = futureMode ? futureMode.isFutureMode : false
        menu.open()
    }

    function openDialog(component, properties) {
        return Dialogs.open(component, root, properties || {})
    }
    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }
    function editGarden() {
        const dialog = GardenEditors.openEditDialog(root, root.garden)
        if (!dialog)
            return
        let edited = null
        dialog.saved.connect(function(garden) { edited = garden })
        // Tracked once the dialog has closed, whatever it gave; only an edited copy is sent.
        dialog.closed.connect(function() {
            GardenMenus.track("edit_garden_dialog-opened")
            if (edited)
                GardenMenus.editGarden(edited)
        })
    }

    function choose(key) {
        switch (key) {
        case "_ADD_PLANT": addPlants.open(root, root.garden); break
        case "_EDIT": editGarden(); break
        case "_SHARE": GardenMenus.shareGarden(root.garden); break
        case "_GARDENPLAN-MODUL": GardenMenus.showPlanningAgain(); break
        case "_VIEWPLAN": GardenMapOpener.open(root.gardenMap); break
        case "_PLAY":
            if (GardenMenus.isAdmin())
                AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Simulation/GardenSimulationPage.qml", {garden: root.garden})
            break
        case "_PLAN":
            if (GardenMenus.isAdmin())
                push("GardenPlanningRoute", {garden: root.gardenMap})
            break
        case "_PLANMAP":
            if (GardenMenus.isAdmin())
                AppRoot.router.pushPage("qrc:/qt/qml/Hortana/Planner/GardenPlanningMapPage.qml", {garden: root.gardenMap})
            break
        case "_EXPORTPAGE": push("GardenExportRoute", {garden: root.gardenMap}); break
        case "_DASHBOARDPAGE": push("GardenDetailDashboardRoute", {gardenId: root.garden ? root.garden.gardenId : 0}); break
        case "_FUTUREMODE":
            if (futureMode)
                futureMode.toggleFutureMode(!futureMode.isFutureMode)
            break
        case "_PREPARE_OFFLINE": openDialog(offlineDialog, {gardenId: String(root.garden ? root.garden.gardenId : 0)}); break
        case "_DELETE":
            openDialog(removeDialog, {garden: root.garden})
            GardenMenus.track("!DELETING_GARDEN-MODAL-opened")
            break
        }
    }

    AddPlantsWays { id: addPlants }
    Component {
        id: offlineDialog
        OfflinePrepareDialog {}
    }
    Component {
        id: removeDialog
        RemoveGardenDialog {}
    }

    component Entry: MenuItem {
        id: entry
        property string key
        property string glyph
        property string label
        property color tint: entry.Material.foreground
        objectName: "gardenMenu" + key
        height: visible ? 48 : 0
        onTriggered: root.choose(key)
        contentItem: RowLayout {
            spacing: 12
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                text: entry.glyph
                color: entry.tint
            }
            Label {
                Layout.fillWidth: true
                text: entry.label
                elide: Text.ElideRight
                font.pixelSize: 16
                color: entry.tint
            }
        }
    }

    Menu {
        id: menu
        objectName: "gardenPopupMenuList"
        y: root.height
        width: 300
        Material.foreground: undefined

        Entry { key: "_ADD_PLANT"; glyph: "add"; label: qsTr("tADD_PLANTS"); visible: root.isOwningGarden }
        Entry { key: "_EDIT"; glyph: "edit"; label: qsTr("tEDITGARDEN"); visible: root.isOwningGarden }
        Entry { key: "_SHARE"; glyph: "share"; label: qsTr("tSHAREGARDEN") }
        Entry {
            key: "_GARDENPLAN-MODUL"
            glyph: "checklist"
            label: qsTr("tSHOW_GARDEN_PLANNING")
            visible: !root.planningShown
        }
        Entry { key: "_VIEWPLAN"; glyph: "map"; label: qsTr("tPLANGARDENMAP") }
        Entry { key: "_PLAY"; glyph: "sports_esports"; label: qsTr("tPLAYGARDEN"); visible: root.admin }
        Entry { key: "_PLAN"; glyph: "design_services"; label: qsTr("tPLANGARDEN"); visible: root.admin }
        Entry { key: "_PLANMAP"; glyph: "layers"; label: qsTr("tPLANGARDENMAP"); visible: root.admin }
        Entry { key: "_EXPORTPAGE"; glyph: "file_download"; label: qsTr("tEXPORT_GARDEN") }
        Entry { key: "_DASHBOARDPAGE"; glyph: "dashboard"; label: qsTr("tOPEN_DASHBOARD") }
        Entry {
            key: "_FUTUREMODE"
            glyph: "more_time"
            label: qsTr(root.futureOnAtOpen ? "tFUTUREMODE_ON" : "tFUTUREMODE_OFF")
        }
        Entry { key: "_PREPARE_OFFLINE"; glyph: "offline_pin"; label: qsTr("tPREPARE_OFFLINE") }
        Entry {
            key: "_DELETE"
            glyph: "delete"
            label: qsTr("tREMOVETHISGARDEN")
            tint: root.Material.color(Material.Red)
            visible: root.isOwningGarden
        }
    }
}
