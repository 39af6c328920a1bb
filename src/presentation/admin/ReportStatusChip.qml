// A report's status: its icon and its name with a capital first letter, in the status'
// colour (the theme's primary colour for a status the board does not know).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Rectangle {
    id: chip
    objectName: "reportStatusChip"

    property var report: ({})
    readonly property color tint: report.statusColour ? report.statusColour : Material.primary

    implicitWidth: row.implicitWidth + 12
    implicitHeight: 22
    radius: 11
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.15)
    border.color: tint

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Label {
            objectName: "reportStatusIcon"
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 13
            text: chip.report.statusIcon || ""
            color: chip.tint
        }
        Label {
            objectName: "reportStatusText"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.report.statusText || ""
            font.pixelSize: 11
            color: chip.tint
        }
    }
}
