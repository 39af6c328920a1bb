// The statistics page of one garden: plants by type, ratings, blossom colours, nectar and
// pollen, blossoming areas, the calendar, seasonal calories and the yearly panels, all over
// the plants that pass the filter panel, as the garden is or as future mode shows it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Statistics
import Hortana.Garden
import Hortana.Neighbours
import Hortana.Panels
import Hortana.SelfSufficiency
import Hortana.GardenMap
import Hortana.Dashboard
import Hortana.Snapshots

Page {
    id: page
    objectName: "gardenDetailDashboardPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias pageState: dashboard
    readonly property GardenHandle garden: dashboard.garden
    readonly property bool futureMode: RootFutureMode.provider ? RootFutureMode.provider.isFutureMode : false

    GardenDashboardPageState {
        id: dashboard
        gardenId: page.routeArgs.gardenId !== undefined ? page.routeArgs.gardenId : 0
    }

    function openPlants(slot, plants, titleKey, kind, count, subtitleKey) {
        if (plants.count === 0)
            return
        Dialogs.open(plantDialog, page, {gardenPlants: plants, titleKey: titleKey, pictureMode: kind, count: count,
                                         subtitleKey: subtitleKey})
    }

    Loader {
        objectName: "dashboardPageProgress"
        anchors.fill: parent
        active: !dashboard.found
        sourceComponent: Item {
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }

    ResponsiveMainScaffold {
        anchors.fill: parent
        visible: dashboard.found
        selectedIndex: 2
        sectionDestinations: dashboard.found ? Destinations.gardenItemSectionDestinations(dashboard.gardenMap) : []
        selectedSectionIndex: 2
        bottomBar: Component {
            // The plant list's bottom bar until the plant list feature builds it.
            SafeLoader {
                source: ComponentSlots.url("PlantList", "AppBottomBarGardenList")
                active: source.toString() !== ""
                onLoaded: {
                    item.currentIndex = 3
                    item.garden = Qt.binding(() => dashboard.gardenMap)
                }
            }
        }
        appBar: ToolBar {
            Material.background: AppRoot.theme.strongAccent
            Material.foreground: AppRoot.theme.onStrongAccent
            RowLayout {
                anchors.fill: parent
                BackArrow { objectName: "dashboardPageBack" }
                Label {
                    objectName: "dashboardPageTitle"
                    Layout.fillWidth: true
                    text: page.garden ? page.garden.name : ""
                    font.pixelSize: 22
                    elide: Label.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                }
                ToolButton {
                    objectName: "dashboardFilterButton"
                    text: "filter_list"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    onClicked: {
                        const panel = Dialogs.open(filterPanel, page, {filters: dashboard.filters})
                        if (panel)
                            panel.filtersEdited.connect(filters => dashboard.filters = filters)
                    }
                }
                ToolButton {
                    objectName: "dashboardTimelineButton"
                    text: "timeline"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    Material.foreground: page.futureMode ? "#66BB6A" : "#BDBDBD"
                    onClicked: dashboard.toggleFutureMode()
                }
            }
        }
        body: Flickable {
            id: scroller
            objectName: "dashboardPageScroll"
            contentWidth: width
            contentHeight: column.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                width: scroller.width
                FutureModeToolbar {
                    visible: page.futureMode
                    width: parent.width
                }
                Item { width: 1; height: 12 }
                PdfSnapshottable {
                    width: parent.width
                    gardenId: dashboard.gardenId
                    source: "dashboard"
                    heroTag: "dashboardSnap_" + dashboard.gardenId
                    StatisticsColumns {
                        width: parent.width
                    }
                }
            }
        }
    }

    // The two content columns: side by side from 900 wide, one under the other below.
    component StatisticsColumns: Item {
        id: columns
        readonly property bool wide: width - 24 >= 900
        readonly property real columnWidth: wide ? (width - 24 - 24) / 2 : width - 24
        readonly property GardenPlantSet plants: page.garden ? page.garden.plants : null
        implicitHeight: wide ? Math.max(left.implicitHeight, right.implicitHeight) : left.implicitHeight + right.implicitHeight
        height: implicitHeight

        Column {
            id: left
            objectName: "statisticsLeftColumn"
            x: 12
            width: columns.columnWidth
            spacing: 6
            Label { text: qsTr("tGARDENPLANTS_BY_TYPE") }
            GardenPlantsByTypeWidgetFromPlants { width: parent.width; gardenPlants: columns.plants }
            Label { text: qsTr("tAVERAGE_RATINGS") }
            GardenRatingRow {
                width: parent.width
                gardenPlants: columns.plants
                withPollinators: true
                size: Math.min(400, parent.width)
            }
            BlossomColorBarFromGardenPlants { width: parent.width; gardenPlants: columns.plants }
            BlossomColorBarFromGardenPlantsByArea { width: parent.width; gardenPlants: columns.plants }
            Label { text: qsTr("tYEARLY_PROGRESS"); font.pixelSize: 16; font.bold: true }
            Caption { key: "tNECTAR_POLLEN_HONEY" }
            GardenNectarPollenHoneyChart {
                objectName: "statisticsNectarChart"
                width: parent.width
                height: 160
                gardenPlants: columns.plants
            }
            Item { width: 1; height: 12 }
            Caption { key: "tSEASONAL_BLOSSOMING" }
            GardenBlossomAreaBarsWidget {
                width: parent.width
                height: 240
                gardenPlants: columns.plants
            }
            PdfSnapshottable {
                width: parent.width
                gardenId: dashboard.gardenId
                source: "calendar"
                heroTag: "calSnap_" + dashboard.gardenId
                GardenCalendarWidget {
                    objectName: "statisticsCalendar"
                    width: parent.width
                    garden: page.garden
                    onBlossomTap: (slot, plants, count) => page.openPlants(
                                      slot, DashboardFigures.calendarSlotPlants(columns.plants, slot, true),
                                      "FLOWERINGPLANTS", "blossom", count, "tSEASON" + slot)
                    onFruitTap: (slot, plants, count) => page.openPlants(
                                    slot, DashboardFigures.calendarSlotPlants(columns.plants, slot, false),
                                    "FRUITINGPLANTS", "fruit", count, "")
                }
            }
        }
        Column {
            id: right
            objectName: "statisticsRightColumn"
            x: columns.wide ? 12 + columns.columnWidth + 24 : 12
            y: columns.wide ? 0 : left.implicitHeight
            width: columns.columnWidth
            spacing: 6
            Caption { key: "tSEASONAL_CALORIE_PRODUCTION" }
            GardenMonthlyMacroCalorieChart {
                width: parent.width
                height: 240
                gardenPlants: columns.plants
            }
            Item { width: 1; height: 22 }
            Label {
                text: qsTr("tYEARLY_SUMMARY")
                font.pixelSize: 14
                font.weight: Font.Medium
                font.underline: true
            }
            Caption { key: "tYEARLY_CALORIE_PRODUCTION" }
            GardenSelfSufficiencyPanel { width: parent.width; garden: page.garden }
            Caption { key: "tYEARLY_FLOWER_POLLINATION_HONEY_PRODUCTION" }
            GardenFlowerHoneyPanel { width: parent.width; garden: page.garden }
            Caption { key: "tYEARLY_YIELD_PRODUCTION_IN_RELATION_TO_MILK_FROM_GRASS" }
            GardenYieldPanel { width: parent.width; garden: page.garden }
            Caption { key: "tYEARLY_MONEY_VALUE_BY_FRUITS_AND_TIMBER" }
            GardenMoneyPanel { width: parent.width; garden: page.garden }
            Caption { key: "tYEARLY_FIREWOOD_ENERGY_PRODUCTION" }
            GardenFirewoodPanel { width: parent.width; garden: page.garden; showSelfSufficiency: false }
            Item { width: 1; height: 32 }
            GardenSelfSufficiencyFood { width: parent.width; garden: page.garden }
            Item { width: 1; height: 400 }
        }
    }

    component Caption: Label {
        property string key
        width: parent ? parent.width : implicitWidth
        horizontalAlignment: Text.AlignRight
        text: qsTr(key)
        font.pixelSize: 12
        font.underline: true
        wrapMode: Text.WordWrap
    }

    Component {
        id: plantDialog
        GardenPlantDialog {}
    }
    Component {
        id: filterPanel
        GardenFilterPanel {}
    }
}
