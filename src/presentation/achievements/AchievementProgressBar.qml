// A locked lifetime achievement's progress: a thin bar, "current / target" and the reward.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ColumnLayout {
    id: root
    objectName: "achievementProgressBar"

    property var item: ({})
    property color color: "#34A853"

    spacing: 4

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 6
        radius: 4
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.12)
        Rectangle {
            objectName: "achievementProgressValue"
            width: parent.width * Math.max(0, Math.min(1, root.item.fraction || 0))
            height: parent.height
            radius: 4
            color: root.color
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Label {
            objectName: "achievementProgressText"
            Layout.fillWidth: true
            font.pixelSize: 11
            color: Material.hintTextColor
            text: (root.item.current || 0) + " / " + (root.item.target || 0)
        }
        Label {
            font.pixelSize: 11
            font.bold: true
            color: Material.hintTextColor
            text: "+" + (root.item.mossbits || 0) + " M"
        }
    }
}
