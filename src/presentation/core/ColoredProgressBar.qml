// A rounded horizontal bar whose colour depends on how full it is.
import QtQuick
import Hortana.Core

Item {
    id: root

    property real value: 0
    property real maxValue: 1
    property real barHeight: 8
    property color lowColor: "#F44336"
    property color midColor: "#FF9800"
    property color highColor: "#FFEB3B"
    property color fullColor: "#4CAF50"

    readonly property real fraction: ViewText.progressFraction(value, maxValue)
    readonly property color barColor: [lowColor, midColor, highColor, fullColor][ViewText.progressColorBand(fraction)]

    implicitWidth: 120
    implicitHeight: barHeight

    Rectangle {
        objectName: "progressTrack"
        width: root.width
        height: root.barHeight
        radius: root.barHeight / 2
        color: Qt.rgba(root.barColor.r, root.barColor.g, root.barColor.b, 0.2)
    }

    Rectangle {
        objectName: "progressFill"
        width: root.fraction * root.width
        height: root.barHeight
        radius: root.barHeight / 2
        color: root.barColor
    }
}
