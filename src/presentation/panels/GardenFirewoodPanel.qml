// The firewood a garden's living plants hold, its heat, how much that grows in a year and
// how much of the garden they take; with `showSelfSufficiency` the heating block below.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Panels

Item {
    id: panel
    objectName: "gardenFirewoodPanel"

    property GardenHandle garden: null
    property bool showSelfSufficiency: true
    readonly property var figures: {
        if (garden)
            garden.plantCount
        return PanelFigures.firewoodOf(garden)
    }

    implicitWidth: 320
    implicitHeight: figures.hasPlants ? column.implicitHeight : empty.implicitHeight

    Label {
        id: empty
        objectName: "firewoodPanelEmpty"
        anchors.centerIn: parent
        visible: !panel.figures.hasPlants
        text: qsTr("tNO_PLANTS_AVAILABLE")
    }
    Column {
        id: column
        width: panel.width
        visible: panel.figures.hasPlants
        spacing: 8
        RowLayout {
            width: parent.width
            height: 100
            spacing: 0
            Item { Layout.fillWidth: true }
            IconWithRating {
                objectName: "firewoodStockBadge"
                Layout.alignment: Qt.AlignVCenter
                picture: "assets/images/wood_cube.png"
                rating: PanelFigures.fixed(panel.figures.stockRm, 2) + " rm"
                tooltipKey: "tFIREWOOD_RM_TOOLTIP"
                size: 660
            }
            Item { Layout.fillWidth: true }
            IconWithRating {
                objectName: "firewoodEnergyBadge"
                Layout.alignment: Qt.AlignVCenter
                picture: "assets/images/firewoodicon.png"
                rating: PanelFigures.fixed(panel.figures.energyMwh, 2) + " MWh"
                tooltipKey: "tFIREWOOD_MWH_TOOLTIP"
                size: 660
            }
            Item { Layout.fillWidth: true }
            IconWithRating {
                objectName: "firewoodGrowthBadge"
                Layout.alignment: Qt.AlignVCenter
                picture: "assets/images/wood_growth_energy.png"
                rating: "+" + PanelFigures.fixed(panel.figures.growthMwh * 1000, 0) + " KWh/y"
                tooltipKey: "tFIREWOOD_GROWTH_TOOLTIP"
                size: 660
            }
            Item { Layout.fillWidth: true }
            VerticalBarWithTooltip {
                Layout.alignment: Qt.AlignVCenter
                value: panel.figures.occupiedArea || 0
                maximum: panel.figures.referenceArea || 0
                infoText: qsTr("tOCCUPIED_SPACE_INFO")
            }
            Item { Layout.fillWidth: true }
        }
        // Loaded by address: the self-sufficiency module builds on the panels.
        Loader {
            objectName: "firewoodSelfSufficiency"
            width: parent.width
            active: panel.showSelfSufficiency
            source: "qrc:/qt/qml/Hortana/SelfSufficiency/GardenFirewoodSelfSufficiency.qml"
            onLoaded: item.garden = Qt.binding(() => panel.garden)
        }
    }
}
