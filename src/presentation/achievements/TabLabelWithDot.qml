// A tab of the achievements page: its label and, while something of its period waits to be
// claimed, an amber dot.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

TabButton {
    id: root

    property bool dot: false

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 6
            Label {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, row.parent.width - (root.dot ? 14 : 0))
                elide: Text.ElideRight
                font: root.font
                color: root.Material.foreground
                opacity: root.checked ? 1 : 0.7
                text: root.text
            }
            Rectangle {
                objectName: root.objectName + "Dot"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.dot
                width: 8
                height: 8
                radius: 4
                color: "#FFC107"
            }
        }
    }
}
