// How a garden's living plants share their area by blossom colour (the flower) and between
// wind and insects (the ring), the yearly honey, and how much of the garden they take.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Panels

Item {
    id: panel
    objectName: "gardenFlowerHoneyPanel"

    property GardenHandle garden: null
    readonly property var figures: {
        if (garden)
            garden.plantCount
        return PanelFigures.flowerHoneyOf(garden)
    }

    implicitWidth: 320
    implicitHeight: 100

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Item { Layout.fillWidth: true }
        Item {
            Layout.preferredWidth: 100
            Layout.preferredHeight: 100
            FlowerChart {
                id: flower
                objectName: "blossomFlower"
                anchors.fill: parent
                shares: panel.figures.colours || []
            }
            PanelInfoButton {
                objectName: "blossomFlowerInfo"
                anchors.centerIn: parent
                infoText: qsTr("tBLOSSOMCOLORS_INFO")
            }
        }
        Item { Layout.fillWidth: true }
        Item {
            Layout.preferredWidth: 90
            Layout.preferredHeight: 90
            PollinationPieChart {
                objectName: "pollinationRing"
                anchors.fill: parent
                insectShare: panel.figures.insectShare || 0
                windShare: panel.figures.windShare || 0
            }
            SafeAssetImage {
                objectName: "pollinationWind"
                x: 8
                y: 31
                width: 28
                height: 28
                path: "assets/images/pollinatorWind.png"
                fit: Image.PreserveAspectFit
            }
            SafeAssetImage {
                objectName: "pollinationBee"
                x: parent.width - 8 - width
                y: 31
                width: 28
                height: 28
                path: "assets/images/pollinatorBee.png"
                fit: Image.PreserveAspectFit
            }
            PanelInfoButton {
                objectName: "pollinationInfo"
                anchors.centerIn: parent
                infoText: qsTr("tPOLLINATION_RATIO_INFO")
            }
        }
        Item { Layout.fillWidth: true }
        IconWithRating {
            objectName: "honeyBadge"
            Layout.alignment: Qt.AlignVCenter
            picture: "assets/images/honeyicon.png"
            rating: PanelFigures.fixed(panel.figures.honeyKg, 2) + " kg"
            tooltipKey: "tHONEY_YIELD_TOOLTIP"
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
}
