// The first tab of a garden plant's page: its season status and care buttons, its
// calendar and events, its growth data; then its position, self-sufficiency, uses and,
// for trees, the firewood projection. Two columns from a width of 900.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Neighbours
import Hortana.PlantDetails as Details
import Hortana.GardenPlant
import Hortana.Positions
import Hortana.Pruning

Item {
    id: tab
    objectName: "generalGPTabView"

    property GardenPlantHandle plant: null
    readonly property bool twoColumns: width >= 900

    implicitHeight: grid.implicitHeight + 16

    GridLayout {
        id: grid
        objectName: "generalTabGrid"
        x: 8
        y: 8
        width: tab.width - 16
        columns: tab.twoColumns ? 2 : 1
        columnSpacing: 16
        rowSpacing: 8

        ColumnLayout {
            objectName: "generalTabFirstList"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 8

            PrunedThisSeasonBuilder {
                Layout.fillWidth: true
                garden: tab.plant ? tab.plant.gardenHandle : null
                gardenPlantId: tab.plant ? tab.plant.gardenPlantId : 0
                builder: Component {
                    PlantSeasonStatusText {
                        plant: tab.plant
                    }
                }
            }
            GardenPlantEventSetupWidget {
                objectName: "eventSetupSmall"
                Layout.fillWidth: true
                gardenPlantId: tab.plant ? tab.plant.gardenPlantId : 0
                iconSize: 32
            }
            CustomExpansionTile {
                objectName: "calendarSection"
                Layout.fillWidth: true
                title: qsTr("tCALENDAR")
                titleFont: Qt.font({pixelSize: 18, bold: true})
                SingleGardenPlantCalendarWidget {
                    plant: tab.plant
                }
                GardenPlantEventSetupWidget {
                    objectName: "eventSetupLarge"
                    width: parent.width
                    gardenPlantId: tab.plant ? tab.plant.gardenPlantId : 0
                    iconSize: 64
                }
                EventListWidget {
                    width: parent.width
                    gardenPlantId: tab.plant ? tab.plant.gardenPlantId : 0
                }
            }
            CustomExpansionTile {
                objectName: "vegetativeSection"
                Layout.fillWidth: true
                title: qsTr("tVEGETATIVE_DATA")
                titleFont: Qt.font({pixelSize: 18, bold: true})
                GrowthCurveChartView {
                    width: parent.width
                    plant: tab.plant
                }
                MenuSeparator { width: parent.width }
                Flickable {
                    width: parent.width
                    height: figures.implicitHeight + 8
                    contentWidth: figures.implicitWidth
                    clip: true
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    Row {
                        id: figures
                        objectName: "vegetativeFigures"
                        spacing: 24
                        padding: 4
                        Repeater {
                            model: tab.plant ? tab.plant.vegetativeFigures : []
                            Label {
                                objectName: "vegetativeFigure"
                                text: GardenPlantDialogs.joined(modelData)
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "generalTabSecondList"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 8

            GardenPlantPositionTile {
                Layout.fillWidth: true
                gardenPlant: tab.plant ? tab.plant.gardenPlantMap : ({})
                asExpansionTile: true
                allowFullscreen: true
                onSaved: geoData => { if (tab.plant) PositionStore.storePlantGeoData(tab.plant.gardenPlantId, geoData) }
            }
            CustomExpansionTile {
                objectName: "selfSufficiencySection"
                Layout.fillWidth: true
                title: qsTr("tSELF_SUFFICIENCY")
                titleFont: Qt.font({pixelSize: 18, bold: true})
                SelfSufficiencyContent {
                    width: parent.width
                    nutrients: tab.plant ? tab.plant.nutrients : ({})
                }
            }
            CustomExpansionTile {
                objectName: "usageSection"
                Layout.fillWidth: true
                title: qsTr("tUSAGE")
                titleFont: Qt.font({pixelSize: 18, bold: true})
                Details.PlantUsage {
                    width: parent.width
                    plant: tab.plant ? tab.plant.plantMap : ({})
                }
            }
            CustomExpansionTile {
                objectName: "firewoodSection"
                Layout.fillWidth: true
                visible: tab.plant !== null && tab.plant.showsFirewood
                title: qsTr("tFIREWOOD_POTENTIAL")
                titleFont: Qt.font({pixelSize: 18, bold: true})
                GardenPlantFirewoodPanel {
                    width: parent.width
                    plant: tab.plant
                }
            }
            Item { Layout.preferredHeight: 80; Layout.fillWidth: true }
        }
    }
}
