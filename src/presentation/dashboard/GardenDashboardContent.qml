// The dashboard tab of a garden's page: the planning guide, the vision board, a summary with
// areas and ratings, the position, the season calendar with blossom colours and the latest
// events, self-sufficiency, the awards, the creation date and the main-garden switch; two
// columns side by side from 900 wide, one under the other below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.GardenEditor
import Hortana.Garden
import Hortana.Neighbours
import Hortana.Panels
import Hortana.SelfSufficiency
import Hortana.Dashboard
import Hortana.Positions
import Hortana.Vision

Item {
    id: content
    objectName: "gardenDashboardContent"

    // The garden detail page's state.
    property var pageState: null
    readonly property GardenHandle garden: pageState ? pageState.garden : null
    readonly property var simulated: pageState ? pageState.simulatedGarden : null
    readonly property bool wide: width >= 900
    readonly property real columnWidth: wide ? (width - 24 - 16) / 2 : width - 24
    // The stored main garden follows at the page's next rebuild; until then the last choice shows.
    property var mainGardenChoice: undefined
    readonly property bool isMainGarden: mainGardenChoice !== undefined ? mainGardenChoice
                                                                         : (pageState ? pageState.isMainGarden : false)
    readonly property var season: {
        if (content.garden)
            content.garden.plantCount
        return DashboardSession.currentSeason(content.garden)
    }

    implicitHeight: wide ? Math.max(left.implicitHeight, right.implicitHeight) : left.implicitHeight + right.implicitHeight

    function openPlants(plants, titleKey, kind, count) {
        if (plants.count === 0)
            return
        Dialogs.open(plantDialog, content, {gardenPlants: plants, titleKey: titleKey, pictureMode: kind, count: count})
    }

    GardenGuideActions { id: guideActions }

    Column {
        id: left
        objectName: "dashboardLeftColumn"
        x: 12
        width: content.columnWidth

        CustomExpansionTile {
            objectName: "planningTile"
            visible: content.pageState !== null && content.pageState.planningShown
            title: qsTr("tGARDENPLANNING")
            titleFont: Qt.font({pixelSize: 18, bold: true})
            expanded: content.pageState !== null && content.pageState.planningExpanded
            Column {
                width: parent.width
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tHIDE_GARDEN_PLANNING")
                        font.pixelSize: 14
                        wrapMode: Text.WordWrap
                    }
                    CheckBox {
                        objectName: "hidePlanningCheck"
                        // Always shown unticked: ticking hides the whole tile.
                        checked: false
                        onToggled: {
                            checked = false
                            DashboardSession.hidePlanning(content.pageState)
                        }
                    }
                }
                GardenPlanningStepGuideWidget {
                    width: parent.width
                    gardenId: content.garden ? content.garden.gardenId : 0
                    onStepAction: stepId => guideActions.run(stepId, content.garden)
                }
                Item { width: 1; height: 8 }
            }
        }
        CustomExpansionTile {
            objectName: "visionBoardTile"
            title: qsTr("tVISIONBOARD")
            titleFont: Qt.font({pixelSize: 18, bold: true})
            lazyContent: Component {
                GardenPlanningTileSwitcher {
                    width: parent.width
                    garden: content.garden
                }
            }
        }
        CustomExpansionTile {
            objectName: "summaryTile"
            title: qsTr("tSUMMARY")
            titleFont: Qt.font({pixelSize: 18, bold: true})
            lazyContent: Component {
                Column {
                    width: parent.width
                    spacing: 0
                    Label { text: qsTr("tGARDENPLANTS_BY_TYPE"); bottomPadding: 6 }
                    GardenPlantsByTypeWidget { width: parent.width; garden: content.garden }
                    Item { width: 1; height: 12 }
                    Label { text: qsTr("tSUM_RATINGS"); bottomPadding: 6 }
                    GardenRatingRow {
                        width: parent.width
                        gardenPlants: content.garden ? content.garden.plants : null
                        size: Math.min(400, parent.width * 1.1)
                    }
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        Column {
                            Layout.preferredWidth: 3
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            GardenSummaryVisual {
                                width: parent.width
                                garden: content.garden
                            }
                            Button {
                                objectName: "editGardenButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("tEDITGARDEN")
                                icon.name: "edit"
                                onClicked: {
                                    const dialog = GardenEditors.openEditDialog(content, content.garden)
                                    if (dialog)
                                        dialog.saved.connect(edited => DashboardFigures.saveGarden(edited))
                                }
                            }
                        }
                        GardenSummary {
                            Layout.preferredWidth: 2
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            garden: content.garden
                            pageState: content.pageState
                        }
                    }
                    CustomExpansionTile {
                        id: positionSection
                        objectName: "positionTile"
                        title: qsTr("tPOSITION")
                        // The editor and its map are made only while the section is open.
                        Loader {
                            x: 12
                            width: parent.width - 24
                            active: positionSection.expanded
                            sourceComponent: GardenPositionTile {
                                gardenGeoData: {
                                    if (content.garden)
                                        content.garden.plantCount
                                    return PositionStore.geoDataOf(content.garden)
                                }
                                plantPoints: {
                                    if (content.garden)
                                        content.garden.plantCount
                                    return PositionStore.plantPointsOf(content.garden)
                                }
                                gardenName: content.garden ? content.garden.name : ""
                                allowFullscreen: true
                                canSave: () => PositionStore.canStoreBoundary()
                                onSaved: result => {
                                    if (content.garden)
                                        PositionStore.storeBoundary(content.garden.gardenId, result)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: right
        objectName: "dashboardRightColumn"
        x: content.wide ? 12 + content.columnWidth + 16 : 12
        y: content.wide ? 0 : left.implicitHeight
        width: content.columnWidth

        CustomExpansionTile {
            objectName: "calendarTile"
            title: qsTr("tCALENDAR")
            titleFont: Qt.font({pixelSize: 18, bold: true})
            expanded: DashboardSession.calendarExpanded
            onExpandedChanged: DashboardSession.calendarExpanded = expanded
            lazyContent: Component {
                Column {
                    width: parent.width
                    spacing: 8
                    Button {
                        id: seasonButton
                        objectName: "currentSeasonButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("tCURRENTSEASON") + ": " + qsTr(content.season.key)
                        font.pixelSize: 16
                        font.capitalization: Font.MixedCase
                        flat: true
                        background: Rectangle {
                            implicitHeight: 44
                            radius: 22
                            color: "transparent"
                            border.width: 4
                            border.color: content.season.color
                        }
                        onClicked: Dialogs.open(seasonDialog, content, {garden: content.garden})
                    }
                    GardenCalendarWidget {
                        objectName: "dashboardCalendar"
                        width: parent.width
                        garden: content.garden
                        onBlossomTap: (slot, plants, count) => content.openPlants(
                                          DashboardFigures.calendarSlotPlants(content.garden.plants, slot, true),
                                          "FLOWERINGPLANTS", "blossom", count)
                        onFruitTap: (slot, plants, count) => content.openPlants(
                                        DashboardFigures.calendarSlotPlants(content.garden.plants, slot, false),
                                        "FRUITINGPLANTS", "fruit", count)
                    }
                    BlossomColorBarFromGardenPlants {
                        width: parent.width
                        gardenPlants: content.garden ? content.garden.plants : null
                    }
                    RecentGardenEventsWidget {
                        width: parent.width
                        gardenId: content.garden ? content.garden.gardenId : 0
                        limit: 10
                        publicGarden: false
                    }
                }
            }
        }
        CustomExpansionTile {
            objectName: "selfSufficiencyTile"
            title: qsTr("tSELF_SUFFICIENCY")
            titleFont: Qt.font({pixelSize: 18, bold: true})
            lazyContent: Component {
                Column {
                    width: parent.width
                    spacing: 0
                    GardenFutureToggle {
                        width: parent.width
                        current: content.garden
                        future: content.simulated
                        delegate: GardenSelfSufficiencyFood {}
                    }
                    Item { width: 1; height: 16 }
                    GardenFutureToggle {
                        width: parent.width
                        current: content.garden
                        future: content.simulated
                        delegate: GardenSelfSufficiency {}
                    }
                    CustomExpansionTile {
                        objectName: "heatingTile"
                        title: qsTr("tSELF_SUFFICIENCY_HEATING")
                        titleFont: Qt.font({pixelSize: 16, bold: true})
                        GardenFutureToggle {
                            width: parent.width
                            current: content.garden
                            future: content.simulated
                            delegate: GardenFirewoodPanel { showSelfSufficiency: true }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 50 }
        Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
        Item { width: 1; height: 12 }
        GardenAwardsProgressSection {
            x: 32
            width: parent.width - 64
            garden: content.garden
            mode: "full"
        }
        Item { width: 1; height: 12 }
        ShowAwardsButton {
            objectName: "showAwardsButton"
            anchors.horizontalCenter: parent.horizontalCenter
            garden: content.garden
        }
        Item { width: 1; height: 32 }
        Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
        Label {
            objectName: "gardenCreatedAt"
            // The date and time, "" for a garden without a creation date: then the line is left out.
            readonly property string createdAt: content.garden ? (content.garden.plantCount,
                                                                  DashboardFigures.createdAtText(content.garden)) : ""
            visible: createdAt !== ""
            width: parent.width
            topPadding: 8
            wrapMode: Text.WordWrap
            color: "grey"
            font.pixelSize: 12
            text: qsTr("tCREATED_AT") + " : " + createdAt
        }
        Item { width: 1; height: 32 }
        Button {
            objectName: "mainGardenButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr(content.isMainGarden ? "tRemoveMainGarden" : "tMakeMainGarden")
            icon.name: content.isMainGarden ? "star_outline" : "star"
            onClicked: {
                const make = !content.isMainGarden
                content.mainGardenChoice = make
                DashboardSession.setMainGarden(content, content.garden.gardenId, make)
            }
        }
        Item { width: 1; height: 160 }
    }

    Component {
        id: plantDialog
        GardenPlantDialog {}
    }
    Component {
        id: seasonDialog
        SeasonStartPickerDialog {
            onFinished: edited => {
                if (edited)
                    DashboardFigures.saveGarden(edited)
            }
        }
    }
}
