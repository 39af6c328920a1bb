// A garden's wood against a household's yearly heating demand: the demand slider, the years
// the standing wood would heat the household if cut now and, from one year of stock on, the
// share of the demand that one year's growth covers.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.SelfSufficiency

Column {
    id: firewood
    objectName: "gardenFirewoodSelfSufficiency"

    property GardenHandle garden: null
    readonly property alias model: figures

    width: parent ? parent.width : implicitWidth
    spacing: 8

    FirewoodSelfSufficiencyModel {
        id: figures
        garden: firewood.garden
    }

    Label {
        objectName: "firewoodNoPlants"
        visible: !figures.hasLivingPlants
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("tNO_PLANTS_AVAILABLE")
    }

    Column {
        objectName: "firewoodFigures"
        visible: figures.hasLivingPlants
        width: parent.width
        spacing: 8

        Label {
            width: parent.width
            text: qsTr("tHEATING_DEMAND_KWH")
            wrapMode: Text.WordWrap
        }
        RowLayout {
            width: parent.width
            spacing: 8
            Slider {
                id: slider
                objectName: "heatingDemandSlider"
                Layout.fillWidth: true
                from: figures.minDemand
                to: figures.maxDemand
                stepSize: figures.demandStep
                snapMode: Slider.SnapAlways
                value: figures.demandKwh
                onMoved: figures.demandKwh = value
            }
            Label {
                objectName: "heatingDemandValue"
                Layout.preferredWidth: 90
                Layout.maximumWidth: 90
                horizontalAlignment: Text.AlignRight
                text: figures.demandText
                elide: Text.ElideLeft
            }
        }
        Label {
            width: parent.width
            text: qsTr("tIF_CUT_ALL_TREES")
            wrapMode: Text.WordWrap
        }
        ShareBar {
            objectName: "stockBar"
            fraction: figures.stockFraction
            barColor: figures.stockColor
        }
        Label {
            objectName: "stockText"
            width: parent.width
            text: I18n.format(qsTr("tYEARS_OF_HEATING_IF_CUT"), {}, figures.stockArguments)
            wrapMode: Text.WordWrap
        }
        Column {
            objectName: "growthPart"
            visible: figures.showsGrowth
            width: parent.width
            spacing: 8
            Label {
                width: parent.width
                text: qsTr("tSUSTAINABLE_HEATING_FROM_GROWTH")
                wrapMode: Text.WordWrap
            }
            ShareBar {
                objectName: "growthBar"
                fraction: figures.growthFraction
                barColor: figures.growthColor
            }
            Label {
                objectName: "growthText"
                width: parent.width
                text: I18n.format(qsTr("tCOVERED_BY_GROWTH"), {}, figures.growthArguments)
                wrapMode: Text.WordWrap
            }
        }
    }

    // A rounded grey track filled from the left to the share, in the share's colour.
    component ShareBar: Rectangle {
        id: bar
        property real fraction: 0
        property color barColor: "red"
        width: parent ? parent.width : 200
        height: 20
        radius: 12
        color: "#E0E0E0"
        clip: true
        Rectangle {
            objectName: "shareFill"
            width: bar.width * bar.fraction
            height: parent.height
            radius: 12
            color: bar.barColor
        }
    }
}
