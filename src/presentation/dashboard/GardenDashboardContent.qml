// The dashboard tab of a garden's page: summary with areas and ratings, the season calendar
// with blossom colours and the latest events, the awards and the garden's creation date;
// two columns side by side from 900 wide, one under the other below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.GardenEditor
import Hortana.Dashboard

Item {
    id: content
    objectName: "gardenDashboardContent"

    // The garden detail page's state.
    property var pageState: null
    readonly property GardenHandle garden: pageState ? pageState.garden : null
    readonly property bool wide: width >= 900
    readonly property real columnWidth: wide ? (width - 24 - 16) / 2 : width - 24

    implicitHeight: wide ? Math.max(left.implicitHeight, right.implicitHeight) : left.implicitHeight + right.implicitHeight

    function openPlants(plants, titleKey, kind, count, subtitleKey) {
        if (plants.count === 0)
            return
        Dialogs.open(plantDialog, content, {gardenPlants: plants, titleKey: titleKey, pictureMode: kind,
                                            count: count, subtitleKey: subtitleKey || ""})
    }

    Column {
        id: left
        objectName: "dashboardLeftColumn"
        x: 12
        width: content.columnWidth

        CustomExpansionTile {
            objectName: "summaryTile"
            title: qsTr("tSUMMARY")
            titleFont: Qt.font({pixelSize: 18, bold: true})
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
            Column {
                width: parent.width
                spacing: 8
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
            width: parent.width
            topPadding: 8
            wrapMode: Text.WordWrap
            color: "grey"
            font.pixelSize: 12
            text: qsTr("tCREATED_AT") + " : " + (content.garden ? (content.garden.plantCount, DashboardFigures.createdAtText(content.garden)) : "")
        }
        Item { width: 1; height: 160 }
    }

    Component {
        id: plantDialog
        GardenPlantDialog {}
    }
}
