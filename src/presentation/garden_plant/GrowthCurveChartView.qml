// The growth chart with its title, axes and legend: the species' curve in green, the
// plant's present crown in red, over the age in years and the crown width in metres.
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

    // A dot and its label, which wraps rather than runs past the view's edge.
    component LegendDot: Row {
        id: legendDot
        property color colour
        property string label
        spacing: 4
        Rectangle {
            objectName: "legendDot"
            y: 3
            width: 12
            height: 12
            radius: 6
            color: legendDot.colour
        }
        Label {
            objectName: "legendLabel"
            width: Math.min(implicitWidth, view.width - 16)
            text: legendDot.label
            font.pixelSize: 12
            wrapMode: Text.WordWrap
        }
    }

    Label {
        text: qsTr("tVEGETATIVE_DATA")
        font.pixelSize: 16
        font.weight: Font.Medium
    }
    Item { width: 1; height: 12 }
    Item {
        width: view.width
        height: view.width / 1.6 + ageTitle.height
        GrowthCurveChart {
            id: chart
            objectName: "growthCurveChart"
            width: parent.width
            height: view.width / 1.6
            plant: view.plant
        }
        // The width axis: its ticks' labels right-aligned beside it, its title above them.
        Repeater {
            model: chart.drawn ? chart.widthTicks : []
            Label {
                objectName: "growthWidthTick"
                x: chart.leftRoom - 6 - width
                y: modelData.y - height / 2
                text: modelData.text
                font.pixelSize: 10
                color: "#616161"
            }
        }
        Repeater {
            model: chart.drawn ? chart.ageTicks : []
            Label {
                objectName: "growthAgeTick"
                x: modelData.x - width / 2
                y: chart.height - chart.bottomRoom + 5
                text: modelData.text
                font.pixelSize: 10
                color: "#616161"
            }
        }
        Label {
            objectName: "growthWidthTitle"
            visible: chart.drawn
            x: chart.leftRoom + 4
            y: 0
            text: qsTr("tCROWN_WIDTH_METRES")
            font.pixelSize: 10
            color: "#616161"
        }
        Label {
            id: ageTitle
            objectName: "growthAgeTitle"
            visible: chart.drawn
            anchors.right: parent.right
            anchors.rightMargin: chart.rightRoom
            y: chart.height
            text: qsTr("tAGE_IN_YEARS")
            font.pixelSize: 10
            color: "#616161"
        }
    }
    Item { width: 1; height: 8 }
    Flow {
        objectName: "growthCurveLegend"
        width: view.width
        spacing: 16
        LegendDot { colour: "#4CAF50"; label: qsTr("tGROWTH_CURVE") }
        LegendDot {
            colour: "#F44336"
            label: qsTr("tCURRENT_SIZE") + " (" + qsTr("tVEGETATIVE_DATA_EXPLANATION") + ")"
        }
    }
}
