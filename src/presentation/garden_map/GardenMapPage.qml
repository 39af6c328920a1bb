// The map page of one garden: the app bar with the filter, time-lapse and
// toolbar buttons, the future-mode toolbar, and the garden's map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.GardenMap
import Hortana.Panels

Page {
    id: page
    objectName: "gardenMapPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The garden to show: the route's argument, or set by a host that embeds the page.
    property var garden: routeArgs.garden || ({})

    readonly property alias pageState: pageState
    readonly property alias mapState: gardenMap.mapState
    // The open filter panel, null when closed.
    property var filterPanel: null

    // Opens the filter panel with the page's filters, or closes it when it is open.
    function toggleFilterPanel() {
        if (page.filterPanel) {
            page.filterPanel.close()
            page.filterPanel = null
            return
        }
        const panel = Dialogs.open(filterPanelComponent, page, {filters: pageState.filters})
        if (!panel)
            return
        panel.filtersEdited.connect(filters => pageState.filters = filters)
        panel.closed.connect(() => { if (page.filterPanel === panel) page.filterPanel = null })
        page.filterPanel = panel
    }

    // The time-lapse of the shown garden, full-screen over this page once its own panel and
    // dialogs are closed.
    function openTimeLapse() {
        if (page.filterPanel) {
            page.filterPanel.close()
            page.filterPanel = null
        }
        AppRoot.router.closeDialogs()
        AppRoot.router.pushPage("qrc:/qt/qml/Hortana/TimeLapse/MapPlaySequencePage.qml",
                                {garden: pageState.gardenHandle.gardenValue()})
    }

    Component {
        id: filterPanelComponent
        GardenFilterPanel {}
    }

    GardenMapPageState {
        id: pageState
        garden: page.garden
        map: gardenMap.mapState
        futureMode: RootFutureMode.provider
    }

    header: ToolBar {
        objectName: "gardenMapAppBar"
        Material.background: page.Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "gardenMapBack"
                visible: page.routeName !== "" && AppRoot.router !== null
                text: "arrow_back"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                onClicked: AppRoot.router.maybePopPage()
            }
            Label {
                objectName: "gardenMapTitle"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                text: qsTr("tGARDENMAP") + " – " + pageState.gardenName
                font.pixelSize: 18
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "gardenMapFilter"
                text: "filter_list"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                Material.foreground: Object.keys(pageState.filters).length > 0 ? "#FFEB3B" : "white"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tFILTER")
                onClicked: page.toggleFilterPanel()
            }
            ToolButton {
                objectName: "gardenMapPlaySequence"
                visible: pageState.hasGarden && AppRoot.router !== null
                text: "play_circle_outline"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tMAP_PLAY_SEQUENCE")
                onClicked: page.openTimeLapse()
            }
            ToolButton {
                objectName: "gardenMapExpandToolbar"
                text: pageState.toolbarExpanded ? "expand_less" : "expand_more"
                font.family: "Material Icons"
                font.pixelSize: 22
                font.capitalization: Font.MixedCase
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tEXPAND_TOOLBAR")
                onClicked: {
                    if (!pageState.toggleToolbar())
                        SnackBars.show(qsTr("tFUTUREMODE_DISABLED_PLANTMODE_ACTIVE"), "plain", 3000)
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Pane {
            objectName: "futureToolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: pageState.toolbarHeight
            visible: pageState.toolbarHeight > 0
            padding: 0
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 60
                    Layout.leftMargin: 8
                    Layout.rightMargin: 8
                    spacing: 8
                    Text {
                        text: "history"
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        color: page.Material.foreground
                    }
                    Switch {
                        objectName: "futureModeSwitch"
                        checked: pageState.futureMode ? pageState.futureMode.isFutureMode : false
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("tFUTUREMODE_TOGGLE")
                        onToggled: pageState.setFutureModeOn(checked)
                    }
                    Slider {
                        objectName: "futureYearsSlider"
                        Layout.fillWidth: true
                        from: 0
                        to: 50
                        stepSize: 1
                        value: pageState.shownYears
                        enabled: pageState.futureMode ? pageState.futureMode.isFutureMode : false
                        onMoved: pageState.setYears(value)
                        ToolTip.visible: pressed
                        ToolTip.text: Math.round(value) + " " + qsTr("tYEARS")
                    }
                    Label {
                        objectName: "futureYearsText"
                        Layout.preferredWidth: 44
                        font.bold: true
                        font.pixelSize: 12
                        text: pageState.futureMode && pageState.futureMode.isFutureMode ? "+" + pageState.shownYears : "–"
                    }
                    ToolButton {
                        objectName: "selfSufficiencyButton"
                        text: "restaurant"
                        font.family: "Material Icons"
                        font.capitalization: Font.MixedCase
                        ToolTip.visible: hovered
                        ToolTip.text: qsTr("tSELF_SUFFICIENCY_PANEL")
                        onClicked: pageState.toggleSelfSufficiencyPanel()
                    }
                }
                // The planning panels, one at a time.
                Loader {
                    objectName: "planningPanelsSlot"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 110
                    visible: pageState.showSelfSufficiency
                    active: pageState.showSelfSufficiency
                    sourceComponent: PanelCarousel {
                        panels: [selfSufficiencyPanel, flowerHoneyPanel, yieldPanel, moneyPanel, firewoodPanel]
                    }
                }
            }
        }

        GardenPlantsMap {
            id: gardenMap
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
        }
    }

    // The garden map's help overlay comes with the help feature.
    Loader { objectName: "helpOverlaySlot"; active: false }

    Component { id: selfSufficiencyPanel; GardenSelfSufficiencyPanel { garden: pageState.gardenHandle } }
    Component { id: flowerHoneyPanel; GardenFlowerHoneyPanel { garden: pageState.gardenHandle } }
    Component { id: yieldPanel; GardenYieldPanel { garden: pageState.gardenHandle } }
    Component { id: moneyPanel; GardenMoneyPanel { garden: pageState.gardenHandle } }
    Component { id: firewoodPanel; GardenFirewoodPanel { garden: pageState.gardenHandle; showSelfSufficiency: false } }
    Component.onDestruction: {
        if (page.filterPanel)
            page.filterPanel.close()
        pageState.dispose()
    }
}
