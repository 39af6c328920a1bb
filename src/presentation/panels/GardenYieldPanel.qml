// A garden's yearly fruit, the milk its remaining meadow could give, and how far both cover
// one person's need; a click on the bars adds honey and the total in a dialog.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Panels

Item {
    id: panel
    objectName: "gardenYieldPanel"

    property GardenHandle garden: null
    readonly property var figures: {
        if (garden)
            garden.plantCount
        return PanelFigures.yieldOf(garden)
    }

    implicitWidth: 320
    implicitHeight: figures.hasPlants ? Math.max(row.implicitHeight, 96) : empty.implicitHeight

    function showDetails() {
        Dialogs.open(detailsDialog, panel, {figures: panel.figures})
    }

    Label {
        id: empty
        objectName: "yieldPanelEmpty"
        anchors.centerIn: parent
        visible: !panel.figures.hasPlants
        text: qsTr("tNO_PLANTS_AVAILABLE")
    }
    RowLayout {
        id: row
        anchors.fill: parent
        visible: panel.figures.hasPlants
        spacing: 4
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            spacing: 0
            IconWithRating {
                objectName: "yieldFruitBadge"
                Layout.alignment: Qt.AlignHCenter
                picture: "assets/images/fruit.png"
                rating: PanelFigures.fixed(panel.figures.fruitKg, 0) + " kg"
                tooltipKey: "tFRUIT_YIELD_TOOLTIP"
                size: 550
            }
            Label {
                objectName: "yieldHarvestArea"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 11
                text: I18n.t("tHARVEST_ON_AREA", {currentArea: PanelFigures.fixed(panel.figures.occupiedArea, 0)})
            }
        }
        CombinedNutrientBars {
            objectName: "yieldNutrientBars"
            Layout.preferredWidth: panel.width * 0.4
            Layout.alignment: Qt.AlignVCenter
            rows: panel.figures.bars || []
            TapHandler {
                onTapped: panel.showDetails()
            }
            Keys.onSpacePressed: panel.showDetails()
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("tNUTRIENT_DETAILS")
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            spacing: 0
            IconWithRating {
                objectName: "yieldMilkBadge"
                Layout.alignment: Qt.AlignHCenter
                picture: "assets/images/milkicon.png"
                rating: PanelFigures.fixed(panel.figures.milkLitres, 0) + " L"
                tooltipKey: "tMILK_YIELD_TOOLTIP"
                size: 550
            }
            Label {
                objectName: "yieldMilkArea"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: 11
                text: I18n.t("tMILK_FROM_AREA", {remainingArea: PanelFigures.fixed(panel.figures.remainingArea, 0)})
            }
        }
    }
    Component {
        id: detailsDialog
        NutrientDetailsDialog {}
    }
}
