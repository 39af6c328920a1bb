// A tree's firewood at an age the user picks: stacked cubic metres, energy and the
// energy one more year adds, with the age line and slider.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant

Item {
    id: panel
    objectName: "gardenPlantFirewoodPanel"

    property GardenPlantHandle plant: null
    readonly property alias state: firewood

    implicitHeight: firewood.projects ? content.implicitHeight + 16 : none.implicitHeight + 32

    GardenPlantFirewoodState {
        id: firewood
        plant: panel.plant
    }

    Label {
        id: none
        objectName: "firewoodNoPlants"
        anchors.centerIn: parent
        visible: !firewood.projects
        text: qsTr("tNO_PLANTS_AVAILABLE")
    }

    component Tile: ColumnLayout {
        property string label
        property string value
        property string picture
        property string tooltipKey
        spacing: 4
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr(parent.label)
        }
        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 86
            implicitHeight: 86
            SafeAssetImage {
                anchors.fill: parent
                path: parent.parent.picture
                fit: Image.PreserveAspectFit
            }
            Label {
                objectName: "firewoodTileValue"
                anchors.centerIn: parent
                width: parent.width + 20
                horizontalAlignment: Text.AlignHCenter
                text: parent.parent.value
                color: "white"
                style: Text.Outline
                styleColor: "black"
                font.bold: true
                font.pixelSize: 14
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
            }
            HoverHandler { id: hover }
            ToolTip.visible: hover.hovered
            ToolTip.text: qsTr(parent.tooltipKey)
        }
    }

    ColumnLayout {
        id: content
        visible: firewood.projects
        x: 8
        y: 8
        width: panel.width - 16
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Tile {
                objectName: "firewoodTileRm"
                label: "tRM"
                value: firewood.firewoodText
                picture: "assets/images/wood_cube.png"
                tooltipKey: "tFIREWOOD_RM_TOOLTIP"
            }
            Item { Layout.fillWidth: true }
            Tile {
                objectName: "firewoodTileEnergy"
                label: "tENERGY_VALUE"
                value: firewood.energyText
                picture: "assets/images/firewoodicon.png"
                tooltipKey: "tFIREWOOD_MWH_TOOLTIP"
            }
            Item { Layout.fillWidth: true }
            Tile {
                objectName: "firewoodTileGrowth"
                label: "tYEARLY_ENERGY_GROWTH"
                value: firewood.growthText
                picture: "assets/images/wood_growth_energy.png"
                tooltipKey: "tFIREWOOD_GROWTH_TOOLTIP"
            }
            Item { Layout.fillWidth: true }
        }
        Label {
            objectName: "firewoodAgeLine"
            Layout.fillWidth: true
            text: GardenPlantDialogs.joined(firewood.ageLine)
        }
        Slider {
            objectName: "firewoodAgeSlider"
            Layout.fillWidth: true
            from: 1
            to: Math.max(firewood.maxAge, 1)
            enabled: firewood.maxAge > 1
            stepSize: firewood.divisions > 0 ? (firewood.maxAge - 1) / firewood.divisions : 1
            snapMode: Slider.SnapOnRelease
            value: firewood.selectedAge
            onMoved: firewood.selectedAge = Math.round(value)
        }
    }
}
