// The page of one garden: its photo header with shortcuts, then a dashboard, the plants,
// the notes and the tasks of the garden under four tabs. The garden comes from the garden
// bloc on every state; until it is there the page shows only a progress indicator.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Garden
import Hortana.Neighbours
import Hortana.GardenMap
import Hortana.Statistics
import Hortana.Season

Page {
    id: page
    objectName: "gardenDetailPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageState: detail
    readonly property bool simpleMode: AppSettings.uiModeName === "simple"
    readonly property bool owning: detail.isOwningGarden
    readonly property FutureModeProvider futureMode: RootFutureMode.provider

    GardenDetailPageState {
        id: detail
        gardenId: page.routeArgs.gardenId !== undefined ? page.routeArgs.gardenId : 0
        isOwningGarden: page.routeArgs.isOwningGarden !== false
        yearsAhead: page.futureMode ? page.futureMode.yearsAhead : 10
    }

    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }
    // A note of the garden, or with `asTask` a task.
    function addNote(asTask) {
        push("NoteEditRoute", {initialGardenId: String(detail.gardenId), gardenname: detail.gardenName,
                               forceTask: asTask === true})
    }

    Component.onCompleted: {
        detail.start()
        // The layers are read once the first frame is up.
        if (Window.window)
            firstFrame.target = Window.window
        else
            Qt.callLater(detail.loadGardenLayers)
    }
    Component.onDestruction: detail.close()

    Connections {
        id: firstFrame
        target: null
        function onFrameSwapped() {
            firstFrame.target = null
            detail.loadGardenLayers()
        }
    }

    Connections {
        target: GardenMenus
        function onPlanningShownAgain() { detail.reloadPlanning() }
    }

    GardenPhotoNote { id: photoNote }
    GardenPhotoFlow { photoNote: photoNote }

    Loader {
        objectName: "gardenDetailProgress"
        anchors.fill: parent
        active: !detail.hasGarden
        sourceComponent: Item {
            BusyIndicator {
                objectName: "gardenDetailBusy"
                anchors.centerIn: parent
                running: true
            }
        }
    }

    HelpOverlayWrapper {
        anchors.fill: parent
        type: "gardenDetail"
        visible: detail.hasGarden

        ResponsiveMainScaffold {
            id: scaffold
            anchors.fill: parent
            selectedIndex: 2
            sectionDestinations: detail.hasGarden ? Destinations.gardenItemSectionDestinations(detail.gardenMap) : []
            selectedSectionIndex: 0
            bottomBar: Component {
                AppBottomBarGardenProfile {
                    currentIndex: 2
                    garden: detail.gardenMap
                }
            }
            appBar: ToolBar {
                objectName: "gardenDetailAppBar"
                Material.background: AppRoot.theme.strongAccent
                Material.foreground: AppRoot.theme.onStrongAccent
                RowLayout {
                    anchors.fill: parent
                    BackArrow { objectName: "gardenDetailBack" }
                    Label {
                        objectName: "gardenDetailTitle"
                        text: detail.gardenName
                        font.pixelSize: 25
                        elide: Label.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        Layout.fillWidth: true
                    }
                    AppBarMessageActions {
                        GardenPopupMenu {
                            garden: detail.garden
                            planningShown: detail.planningShown
                            isOwningGarden: detail.isOwningGarden
                        }
                    }
                }
            }
            body: Flickable {
                id: scroller
                objectName: "gardenDetailScroll"
                contentWidth: width
                contentHeight: content.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: content
                    width: scroller.width

                    // Now or the future, and how many years ahead, while future mode is on (the
                    // menu's entry switches it), as on the gardens page.
                    FutureModeToolbar { width: parent.width }
                    GardenPhotoHeader {
                        objectName: "gardenPhotoHeader"
                        width: parent.width
                        height: detail.notesLoaded ? 250 : 0
                        visible: detail.notesLoaded
                        photos: detail.photos
                        online: detail.online
                        gardenTypeName: detail.gardenTypeName
                        owning: page.owning
                        onAddPhotos: photoNote.addGardenPhotoDirectly(detail.gardenId, detail.gardenName)
                        onOpenGallery: page.push("GalleryRoute", {imageUrls: detail.photoPaths, initialIndex: 0,
                                                                  garden: page.owning ? detail.gardenMap : null})
                        onSwipePlants: page.push("PlantSwipeRoute", {garden: detail.gardenMap})
                        onExportGarden: page.push("GardenExportRoute", {garden: detail.gardenMap})
                        onOpenMap: GardenMapOpener.open(detail.gardenMap)
                    }

                    TabBar {
                        id: tabs
                        objectName: "gardenDetailTabs"
                        width: parent.width
                        // Narrow windows get smaller labels, so that the four fit.
                        readonly property int labelSize: width / 4 < 120 ? 12 : 14
                        TabButton { objectName: "tabDashboard"; text: qsTr("tDASHBOARD"); font.pixelSize: tabs.labelSize }
                        TabButton { objectName: "tabPlants"; text: qsTr("tPLANTS"); font.pixelSize: tabs.labelSize }
                        TabButton { objectName: "tabNotes"; text: qsTr("tNOTES"); font.pixelSize: tabs.labelSize }
                        TabButton {
                            objectName: "tabTasks"
                            contentItem: Item {
                                implicitHeight: taskLabel.implicitHeight
                                UnprunedTaskBadge {
                                    anchors.centerIn: parent
                                    width: Math.min(taskLabel.implicitWidth, parent.width - 16)
                                    height: taskLabel.implicitHeight
                                    count: detail.unprunedCount
                                    Label {
                                        id: taskLabel
                                        width: parent.width
                                        text: qsTr("tTASKS")
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: tabs.currentIndex === 3 ? tabs.Material.accent : tabs.Material.foreground
                                        font.capitalization: Font.AllUppercase
                                        font.pixelSize: tabs.labelSize
                                        font.weight: Font.Medium
                                        horizontalAlignment: Text.AlignHCenter
                                    }
                                }
                            }
                        }
                    }

                    StackLayout {
                        id: tabContent
                        width: parent.width
                        currentIndex: tabs.currentIndex
                        height: children[currentIndex] ? children[currentIndex].implicitHeight : 0

                        // Dashboard.
                        Column {
                            objectName: "dashboardTab"
                            Loader {
                                width: parent.width
                                // The dashboard module builds on this one, so its content is loaded by address.
                                source: ComponentSlots.url("Dashboard", "GardenDashboardContent")
                                onLoaded: {
                                    item.pageState = detail
                                    item.width = Qt.binding(() => width)
                                }
                            }
                            Item { width: 1; height: 260 }
                        }

                        // Plants.
                        TabPane {
                            tabIndex: 1
                            shownIndex: tabs.currentIndex
                            content: Component {
                                Column {
                                    objectName: "plantsTab"
                                    spacing: 8
                                    Item { width: 1; height: 16 }
                                    AddPlantActions {
                                        visible: page.owning
                                        width: parent.width - 32
                                        x: 16
                                        garden: detail.garden
                                    }
                                    GardenFutureToggle {
                                        objectName: "plantsByTypeToggle"
                                        width: parent.width
                                        current: detail.garden
                                        future: detail.simulatedGarden
                                        delegate: PlantsByType { pageState: detail }
                                    }
                                    Label {
                                        objectName: "noPlantsInGarden"
                                        visible: detail.plantCount === 0
                                        width: parent.width
                                        padding: 24
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.WordWrap
                                        text: qsTr("tNOPLANTSINGARDEN")
                                        color: "grey"
                                        font.pixelSize: 16
                                    }
                                    CustomExpansionTile {
                                        objectName: "plantsOverviewTile"
                                        visible: detail.plantCount > 0
                                        title: qsTr("tPLANTS_OVERVIEW")
                                        titleFont: Qt.font({pixelSize: 18, bold: true})
                                        lazyContent: Component {
                                            GardenFutureToggle {
                                                width: parent.width
                                                current: detail.garden
                                                future: detail.simulatedGarden
                                                delegate: PlantList { pageState: detail }
                                            }
                                        }
                                    }
                                    PlantsCarouselSwitchTile {
                                        width: parent.width - 32
                                        x: 16
                                        garden: detail.garden
                                    }
                                    CustomExpansionTile {
                                        objectName: "plantsGalleryTile"
                                        visible: !page.simpleMode
                                        title: qsTr("tGALLERY")
                                        titleFont: Qt.font({pixelSize: 18, bold: true})
                                        lazyContent: Component {
                                            PhotoGrid { pageState: detail }
                                        }
                                    }
                                    CustomExpansionTile {
                                        objectName: "viewPlanTile"
                                        visible: !page.simpleMode
                                        title: qsTr("tVIEWPLAN")
                                        titleFont: Qt.font({pixelSize: 18, bold: true})
                                        lazyContent: Component {
                                            GardenMapPage {
                                                width: parent.width - 32
                                                x: 16
                                                height: 300
                                                garden: detail.gardenMap
                                            }
                                        }
                                    }
                                    Item { width: 1; height: 260 }
                                }
                            }
                        }

                        // Notes.
                        TabPane {
                            tabIndex: 2
                            shownIndex: tabs.currentIndex
                            content: Component {
                                Column {
                                    objectName: "notesTab"
                                    spacing: 8
                                    Label {
                                        objectName: "noNotesAvailable"
                                        visible: !detail.notesLoaded
                                        width: parent.width
                                        padding: 24
                                        horizontalAlignment: Text.AlignHCenter
                                        text: qsTr("tNO_NOTES_AVAILABLE")
                                    }
                                    AddNoteButton {
                                        objectName: "addNoteButton"
                                        visible: detail.notesLoaded
                                        iconName: "note_add"
                                        text: qsTr("tADD_NOTE")
                                        onClicked: page.addNote()
                                    }
                                    GardenNotesWidget {
                                        visible: detail.notesLoaded
                                        width: parent.width
                                        notes: detail.notes
                                    }
                                    Item { width: 1; height: 260 }
                                }
                            }
                        }

                        // Tasks.
                        TabPane {
                            tabIndex: 3
                            shownIndex: tabs.currentIndex
                            content: Component {
                                Column {
                                    objectName: "tasksTab"
                                    spacing: 8
                                    Label {
                                        objectName: "noTasksAvailable"
                                        visible: !detail.notesLoaded
                                        width: parent.width
                                        padding: 24
                                        horizontalAlignment: Text.AlignHCenter
                                        text: qsTr("tNO_TASKS_AVAILABLE")
                                    }
                                    GardenSeasonTasksSection {
                                        visible: detail.notesLoaded
                                        width: parent.width
                                        garden: detail.garden
                                    }
                                    AddNoteButton {
                                        objectName: "addTaskButton"
                                        visible: detail.notesLoaded
                                        iconName: "add_task"
                                        text: qsTr("tADD_TASK")
                                        onClicked: page.addNote(true)
                                    }
                                    GardenTasksWidget {
                                        visible: detail.notesLoaded
                                        width: parent.width
                                        notes: detail.tasks
                                    }
                                    Item { width: 1; height: 260 }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A tab's content, made the first time the tab is shown and kept afterwards: the page's first
    // frame waits only for the tab it opens with.
    component TabPane: Item {
        id: pane
        property int tabIndex
        property int shownIndex
        property Component content
        // The layout sizes the pane to what it shows; the loader keeps the content's own height.
        implicitHeight: paneLoader.height
        onShownIndexChanged: if (shownIndex === tabIndex) paneLoader.active = true
        Component.onCompleted: if (shownIndex === tabIndex) paneLoader.active = true
        Loader {
            id: paneLoader
            width: pane.width
            active: false
            sourceComponent: pane.content
        }
    }

    component AddNoteButton: Button {
        id: addButton
        property string iconName
        x: 16
        highlighted: true
        Material.accent: Material.primary
        background: Rectangle {
            implicitHeight: 44
            radius: 12
            color: addButton.Material.primary
            opacity: addButton.pressed ? 0.8 : 1
        }
        contentItem: RowLayout {
            spacing: 8
            Label {
                text: addButton.iconName
                font.family: "Material Icons"
                font.pixelSize: 20
                color: "white"
            }
            Label {
                text: addButton.text
                color: "white"
                font.capitalization: Font.MixedCase
            }
        }
    }

    // The plants of one garden by plant type until the statistics feature builds its view.
    component PlantsByType: Item {
        id: byType
        property var garden: null
        property GardenDetailPageState pageState: null
        readonly property url real: ComponentSlots.find("GardenPlantsByTypeWidget")
        readonly property bool built: real.toString() !== ""
        width: parent ? parent.width : 0
        implicitHeight: built ? (byTypeSlot.item ? byTypeSlot.item.implicitHeight : 0) : typeRows.implicitHeight
        SafeLoader {
            id: byTypeSlot
            width: parent.width
            active: byType.built
            source: byType.real
            onLoaded: item.garden = Qt.binding(() => byType.garden)
        }
        Flow {
            id: typeRows
            objectName: "plantTypeRows"
            visible: !byType.built
            width: parent.width
            spacing: 12
            padding: 16
            Repeater {
                model: {
                    // A new garden or a new number of years gives new rows.
                    if (!byType.pageState)
                        return []
                    byType.pageState.rebuilds
                    byType.pageState.yearsAhead
                    return byType.pageState.plantTypeRows(byType.garden)
                }
                Pane {
                    Material.elevation: 1
                    padding: 8
                    Row {
                        spacing: 8
                        SafeAssetImage {
                            width: 32
                            height: 32
                            path: modelData.icon
                            fit: Image.PreserveAspectFit
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr(modelData.labelKey) + "  " + modelData.count
                                  + (modelData.copies !== modelData.count ? " (" + modelData.copies + ")" : "")
                            font.bold: true
                        }
                    }
                }
            }
        }
    }

    // The garden's plant list until the plant list feature builds it.
    component PlantList: Item {
        id: plantList
        property var garden: null
        property GardenDetailPageState pageState: null
        readonly property url real: ComponentSlots.find("GardenPlantList")
        readonly property bool built: real.toString() !== ""
        width: parent ? parent.width : 0
        implicitHeight: built ? (listSlot.item ? listSlot.item.implicitHeight : 0) : plainList.implicitHeight
        SafeLoader {
            id: listSlot
            width: parent.width
            active: plantList.built
            source: plantList.real
            onLoaded: item.garden = Qt.binding(() => plantList.garden)
        }
        Column {
            id: plainList
            objectName: "plainPlantList"
            visible: !plantList.built
            width: parent.width
            Repeater {
                model: {
                    if (!plantList.pageState)
                        return []
                    plantList.pageState.rebuilds
                    plantList.pageState.yearsAhead
                    return plantList.pageState.plantRows(plantList.garden)
                }
                ItemDelegate {
                    width: plainList.width
                    text: modelData.name + (modelData.variant !== "" ? " (" + modelData.variant + ")" : "")
                          + (modelData.copies > 1 ? "  ×" + modelData.copies : "")
                    onClicked: if (modelData.id !== undefined)
                                   Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                                                          args: {gardenPlantId: modelData.id}})
                }
            }
        }
    }

    // The photos of the garden's notes until the statistics feature builds its photo grid.
    component PhotoGrid: Item {
        id: grid
        property GardenDetailPageState pageState: null
        readonly property url real: ComponentSlots.find("GardenPlantListGridPhotos")
        readonly property bool built: real.toString() !== ""
        width: parent ? parent.width : 0
        implicitHeight: built ? (gridSlot.item ? gridSlot.item.implicitHeight : 0) : photoFlow.implicitHeight
        SafeLoader {
            id: gridSlot
            width: parent.width
            active: grid.built
            source: grid.real
            onLoaded: item.garden = Qt.binding(() => grid.pageState ? grid.pageState.garden : null)
        }
        Flow {
            id: photoFlow
            objectName: "gardenPhotoGrid"
            visible: !grid.built
            width: parent.width
            spacing: 8
            padding: 16
            Label {
                visible: !grid.pageState || grid.pageState.photos.length === 0
                text: qsTr("tNO_NOTES_YET")
                color: "grey"
            }
            Repeater {
                model: grid.pageState ? grid.pageState.photos : []
                NotePhotoImage {
                    width: 120
                    height: 120
                    photoId: modelData.photoId
                }
            }
        }
    }
}
