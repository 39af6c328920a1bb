// The occupied-space bar: 22 × 100, filled from the bottom to value / maximum in green,
// orange or red, with the info icon over it.
import QtQuick
import QtQuick.Controls
import Hortana.Panels

Item {
    id: bar
    objectName: "occupiedSpaceBar"

    property real value: 0
    property real maximum: 0
    property string infoText
    readonly property real fraction: PanelFigures.fillFraction(value, maximum)

    implicitWidth: 22
    implicitHeight: 100

    Rectangle {
        objectName: "occupiedSpaceTrack"
        anchors.fill: parent
        radius: 10
        color: "#E0E0E0"
    }
    Rectangle {
        objectName: "occupiedSpaceFill"
        anchors.bottom: parent.bottom
        width: parent.width
        height: bar.fraction * parent.height
        radius: 10
        color: PanelFigures.occupiedBarColour(bar.fraction)
        visible: bar.fraction > 0
    }
    PanelInfoButton {
        objectName: "occupiedSpaceInfo"
        anchors.centerIn: parent
        iconSize: 18
        infoText: bar.infoText
    }
}
