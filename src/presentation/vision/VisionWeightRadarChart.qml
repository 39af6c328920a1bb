// A vision's weights as a radar chart with its legend below: two entries a
// row, each the axis's icon and "label: value/5" in the axis's colour. Fewer
// than three weights show nothing at all.
import QtQuick
import QtQuick.Controls
import Hortana.Vision

Item {
    id: chart
    objectName: "visionWeightRadarChart"

    // [{label, value}] in the axes' order.
    property var weights: []
    // Label to icon font glyph name.
    property var labelIcons: ({})
    readonly property bool drawn: (weights || []).length >= 3
    readonly property int legendRows: drawn ? Math.ceil(weights.length / 2) : 0

    visible: drawn
    implicitWidth: drawn ? 320 : 0
    implicitHeight: drawn ? painter.height + 16 + legend.height : 0

    VisionRadarPainter {
        id: painter
        objectName: "visionRadarPainter"
        width: chart.width
        height: chart.width
        weights: chart.drawn ? chart.weights : []
        labelIcons: chart.labelIcons || ({})
    }

    Column {
        id: legend
        objectName: "visionRadarLegend"
        y: painter.height + 16
        width: chart.width
        Repeater {
            model: chart.legendRows
            Item {
                id: legendRow
                required property int index
                width: legend.width
                height: Math.max(first.implicitHeight, second.implicitHeight) + 12
                VisionLegendEntry {
                    id: first
                    x: 0
                    y: 6
                    width: (legendRow.width - 12) / 2
                    index: legendRow.index * 2
                    weights: chart.weights
                    labelIcons: chart.labelIcons || ({})
                    colours: painter.axisColours
                }
                VisionLegendEntry {
                    id: second
                    x: first.width + 12
                    y: 6
                    width: first.width
                    index: legendRow.index * 2 + 1
                    visible: index < chart.weights.length
                    weights: chart.weights
                    labelIcons: chart.labelIcons || ({})
                    colours: painter.axisColours
                }
            }
        }
    }
}
