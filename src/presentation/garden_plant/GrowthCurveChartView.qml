// The growth chart with its title and legend: the species' curve in green, the plant's
// present crown in red.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.GardenPlant

Column {
    id: view
    objectName: "growthCurveChartView"

    property GardenPlantHandle plant: null
    readonly property alias chart: chart

    spacing: 0

    component LegendDot: Row {
        property color colour
        property string label
        spacing: 4
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: parent.colour
        }
        Label {
            text: parent.label
            font.pixelSize: 12
        }
    }

    Label {
        text: qsTr("tVEGETATIVE_DATA")
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    Item { width: 1; height: 12 }
    GrowthCurveChart {
        id: chart
        objectName: "growthCurveChart"
        width: view.width
        height: view.width / 1.6
        plant: view.plant
    }
    Item { width: 1; height: 8 }
    Flow {
        width: view.width
        spacing: 16
        LegendDot { colour: "#4CAF50"; label: qsTr("tGROWTH_CURVE") }
        Row {
            spacing: 0
            LegendDot { colour: "#F44336"; label: qsTr("tCURRENT_SIZE") }
            Label {
                text: " (" + qsTr("tVEGETATIVE_DATA_EXPLANATION") + ")"
                font.pixelSize: 12
            }
        }
    }
}
