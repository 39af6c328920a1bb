// Stand-in for the planning panels' value bar: 60 × 18, filled to value / maximum and
// labelled with the value in square metres.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Rectangle {
    id: bar
    objectName: "horizontalValueBar"

    property real value: 0
    property real maximum: 0
    readonly property real fraction: maximum > 0 ? Math.max(0, Math.min(1, value / maximum)) : 0

    width: 60
    height: 18
    radius: 4
    color: Qt.rgba(0.3, 0.69, 0.31, 0.2)

    Rectangle {
        objectName: "horizontalValueFill"
        width: parent.width * bar.fraction
        height: parent.height
        radius: parent.radius
        color: "#4CAF50"
    }
    Label {
        objectName: "horizontalValueText"
        anchors.centerIn: parent
        text: Math.round(bar.value) + " m²"
        font.pixelSize: 10
        font.bold: true
    }
}
