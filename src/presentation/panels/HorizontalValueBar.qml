// An area in square metres against a reference area: 60 × 18, filled to the share in a
// green that darkens as it fills, on grey, with the value over it.
import QtQuick
import QtQuick.Controls
import Hortana.Panels

Rectangle {
    id: bar
    objectName: "horizontalValueBar"

    property real value: 0
    property real maximum: 0
    readonly property real fraction: PanelFigures.fillFraction(value, maximum)

    width: 60
    height: 18
    radius: 8
    color: "#9E9E9E"
    clip: true

    Rectangle {
        objectName: "horizontalValueFill"
        width: parent.width * bar.fraction
        height: parent.height
        radius: parent.radius
        color: PanelFigures.valueBarColour(bar.fraction)
        visible: bar.fraction > 0
    }
    Label {
        objectName: "horizontalValueText"
        anchors.centerIn: parent
        text: PanelFigures.fixed(bar.value, 0) + " m²"
        color: "white"
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }
}
