// The top of the lifetime tab: how many lifetime achievements are claimed of how many.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Rectangle {
    id: root
    objectName: "lifetimeProgressHeader"

    property int done: 0
    property int total: 0
    readonly property real fraction: total > 0 ? Math.max(0, Math.min(1, done / total)) : 0

    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.08)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 14
        spacing: 6
        Label {
            Layout.fillWidth: true
            font.bold: true
            font.pixelSize: 16
            text: qsTr("tACHIEVEMENTS_PROGRESS_TITLE")
        }
        Label {
            objectName: "lifetimeProgressCount"
            Layout.fillWidth: true
            color: Material.hintTextColor
            text: I18n.format(qsTr("tACHIEVEMENTS_PROGRESS_COUNT"), {done: root.done, total: root.total})
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 8
            radius: 4
            color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.15)
            Rectangle {
                objectName: "lifetimeProgressValue"
                width: parent.width * root.fraction
                height: parent.height
                radius: 4
                color: Material.primary
            }
        }
    }
}
