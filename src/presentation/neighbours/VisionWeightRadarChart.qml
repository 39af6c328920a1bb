// Stand-in for a garden vision's radar chart until the vision feature brings it: each
// weight's icon, label and value in a list.
import QtQuick
import QtQuick.Controls

Column {
    objectName: "visionWeightRadarChart"
    // [{label, value}] in the chart's order.
    property var weights: []
    // Label to icon name.
    property var labelIcons: ({})
    spacing: 4

    Repeater {
        model: parent.weights
        Row {
            spacing: 8
            Label {
                text: parent.parent.labelIcons[modelData.label] || "circle"
                font.family: "Material Icons"
                font.pixelSize: 18
            }
            Label { text: modelData.label + ": " + modelData.value }
        }
    }
}
