// A cell's total on a dark badge: red below 1, light green otherwise.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Rectangle {
    id: badge
    property int total: 0
    property real pixelSize: 14
    readonly property color textColour: total < 1 ? Material.color(Material.Red, Material.ShadeA200)
                                                  : Material.color(Material.LightGreen, Material.ShadeA200)
    width: Math.max(height, label.implicitWidth + 10)
    height: label.implicitHeight + 4
    radius: height / 2
    color: Qt.rgba(0, 0, 0, 0.75)
    Label {
        id: label
        objectName: "totalBadgeText"
        anchors.centerIn: parent
        font.bold: true
        font.pixelSize: badge.pixelSize
        color: badge.textColour
        text: badge.total
    }
}
