// One weight of the radar chart's legend: its icon (or the icon's space) and
// "label: value/5", the value rounded and unclamped.
import QtQuick
import QtQuick.Controls

Item {
    id: entry
    property int index: 0
    property var weights: []
    property var labelIcons: ({})
    property var colours: []
    readonly property var weight: index < weights.length ? weights[index] : null
    readonly property color colour: colours.length > 0 ? colours[index % colours.length] : "black"

    objectName: "visionLegendEntry" + index
    implicitHeight: Math.max(icon.implicitHeight, text.implicitHeight)

    Label {
        id: icon
        objectName: "visionLegendIcon" + entry.index
        width: 18
        anchors.verticalCenter: parent.verticalCenter
        text: entry.weight ? (entry.labelIcons[entry.weight.label] || "") : ""
        font.family: "Material Icons"
        font.pixelSize: 18
        color: entry.colour
    }
    Label {
        id: text
        objectName: "visionLegendText" + entry.index
        x: icon.width + 6
        width: entry.width - x
        anchors.verticalCenter: parent.verticalCenter
        text: entry.weight ? entry.weight.label + ": " + Math.round(Number(entry.weight.value)) + "/5" : ""
        font.pixelSize: 12
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
