// A scale bar: the longest round distance that fits `maxWidth`, as a white
// line with end ticks and a bold label.
import QtQuick
import Hortana.Map

Item {
    id: root

    property MapView map: null
    property real maxWidth: 120
    readonly property real metersPerPixel: map && map.ready ? map.metersPerPixel : 0
    readonly property real meters: {
        if (metersPerPixel <= 0)
            return 0
        const most = metersPerPixel * maxWidth
        const magnitude = Math.pow(10, Math.floor(Math.log(most) / Math.LN10))
        for (const step of [5, 2, 1]) {
            if (step * magnitude <= most)
                return step * magnitude
        }
        return magnitude
    }
    readonly property real barWidth: metersPerPixel > 0 ? meters / metersPerPixel : 0

    objectName: "scaleBar"
    implicitWidth: barWidth + 16
    implicitHeight: label.height + 6 + 16
    visible: barWidth > 0

    Text {
        id: label
        objectName: "scaleBarLabel"
        x: 8
        y: 8
        width: root.barWidth
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.bold: true
        font.pointSize: 11
        style: Text.Outline
        styleColor: Qt.rgba(0, 0, 0, 0.4)
        text: root.meters >= 1000 ? (root.meters / 1000) + " km" : root.meters + " m"
    }
    Rectangle { x: 8; y: label.y + label.height + 4; width: root.barWidth; height: 2; color: "white" }
    Rectangle { x: 8; y: label.y + label.height; width: 2; height: 6; color: "white" }
    Rectangle { x: 8 + root.barWidth - 2; y: label.y + label.height; width: 2; height: 6; color: "white" }
}
