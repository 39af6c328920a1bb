// How much ground a plant type's plants occupy: against what they would take full grown
// and against the garden's plantable space.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Statistics
import Hortana.Dashboard

Column {
    id: usage
    objectName: "layerAreaUsageBar"

    property GardenPlantSet gardenPlants
    property GardenHandle garden
    readonly property var bars: {
        if (usage.gardenPlants)
            usage.gardenPlants.count
        if (usage.garden)
            usage.garden.plantCount
        return DashboardFigures.occupationBars(usage.gardenPlants, usage.garden)
    }

    width: parent ? parent.width : implicitWidth
    topPadding: 8
    bottomPadding: 8

    Repeater {
        model: usage.bars
        Column {
            objectName: "occupationBar"
            readonly property string label: modelData.label
            readonly property int band: modelData.band
            width: usage.width
            spacing: 4
            Label {
                width: parent.width
                wrapMode: Text.WordWrap
                font.bold: true
                text: qsTr(modelData.descriptionKey) + (index === 0 ? " " : ": ") + modelData.amount + "m²"
            }
            Rectangle {
                width: parent.width
                height: 20
                radius: 8
                color: "#E0E0E0"
                Rectangle {
                    objectName: "occupationFill"
                    width: parent.width * modelData.fraction
                    height: parent.height
                    radius: 8
                    color: modelData.band === 0 ? "#4CAF50" : modelData.band === 1 ? "#FF9800" : "#F44336"
                }
                OutlinedText {
                    anchors.fill: parent
                    text: modelData.label
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    font.bold: true
                    outlineColor: "black"
                    outlineOpacity: 0.5
                    offset: 0
                    blur: 4
                }
            }
            Item { width: 1; height: 12 }
        }
    }
}
