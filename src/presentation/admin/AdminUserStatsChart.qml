// The distribution of the overview's sort column over the shown users: seven bars,
// each with its count and share above it and its bucket below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window

Item {
    id: chart
    objectName: "adminUserStatsChart"

    // [{label, count, barLabel}], seven of them.
    property var buckets: []
    property int axisTop: 0

    readonly property real chartHeight: Math.max(180, Math.min(300, Screen.height * 0.35))
    readonly property real labelSpace: 22
    readonly property real plotHeight: chartHeight - 24 - labelSpace
    // Every bucket empty: the axis' top would be 0, so the bars stay at the floor.
    readonly property real unit: plotHeight / Math.max(1, axisTop)

    implicitHeight: chartHeight

    Row {
        x: 12
        y: 12
        width: chart.width - 24
        height: chart.plotHeight + chart.labelSpace
        Repeater {
            // Always the seven buckets: fixed for the row's life.
            model: chart.buckets
            delegate: Item {
                id: slot
                objectName: "adminChartBar" + index
                required property var modelData
                required property int index
                width: (chart.width - 24) / 7
                height: parent.height

                Rectangle {
                    id: bar
                    objectName: "adminChartBarFill"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: chart.plotHeight - height
                    width: 16
                    height: slot.modelData.count * chart.unit
                    radius: 3
                    color: Material.primary
                    Behavior on height { NumberAnimation { duration: 150; easing.type: Easing.Linear } }
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: Math.max(0, bar.y - height - 2)
                    width: valueLabel.implicitWidth + 8
                    height: valueLabel.implicitHeight + 4
                    radius: 4
                    color: Qt.rgba(0.15, 0.2, 0.15, 0.85)
                    Label {
                        id: valueLabel
                        objectName: "adminChartBarLabel"
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        text: slot.modelData.barLabel
                        color: "white"
                        font.bold: true
                        font.pixelSize: 12
                    }
                }
                Label {
                    objectName: "adminChartBucket"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: chart.plotHeight + 4
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: slot.modelData.label
                    font.pixelSize: 10
                }
            }
        }
    }
}
