// When a period's goals reset, in whole days and hours, hours and minutes, or minutes; it
// takes no space without a period end.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: root
    objectName: "countdownChip"

    // {"key", "values"} of the page model's countdown, empty without an end.
    property var label: ({})
    readonly property string text: label && label.key ? I18n.format(qsTr(label.key), label.values || {}) : ""

    visible: text !== ""
    implicitWidth: visible ? row.implicitWidth + 20 : 0
    implicitHeight: visible ? row.implicitHeight + 10 : 0
    radius: height / 2
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 16
            color: root.Material.primary
            text: "timer"
        }
        Label {
            objectName: "countdownChipText"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            font.bold: true
            color: root.Material.primary
            text: root.text
        }
    }
}
