// One layer of the panel: its emoji and slot count; a locked layer is greyed, carries a
// lock and the hours of use that unlock it, and takes no tap.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: button
    objectName: "showroomLayer_" + shownLayer.layerKey
    property var shownLayer: ({})
    property bool selected: false
    readonly property bool locked: shownLayer.unlocked !== true
    signal tapped()

    implicitHeight: column.implicitHeight + 12

    Rectangle {
        objectName: "showroomLayerSelection"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        radius: 10
        visible: button.selected
        color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.12)
        border.width: 1.5
        border.color: Material.primary
    }
    Column {
        id: column
        anchors.centerIn: parent
        spacing: 2
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: emoji.implicitWidth
            height: emoji.implicitHeight
            ShowroomEmoji {
                id: emoji
                plainText: button.shownLayer.iconEmoji || ""
                font.pixelSize: 22
                opacity: button.locked ? 0.38 : 1
            }
            Rectangle {
                objectName: "showroomLayerLock"
                visible: button.locked
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: -4
                anchors.bottomMargin: -2
                width: 14
                height: 14
                radius: 7
                color: "#424242"
                Text {
                    anchors.centerIn: parent
                    font.family: "Material Icons"
                    font.pixelSize: 10
                    text: "lock"
                    color: "white"
                }
            }
        }
        Label {
            objectName: "showroomLayerCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: (button.shownLayer.defaultSlotCount || 0) + "×"
            font.pixelSize: 12
            color: button.locked ? Qt.rgba(0, 0, 0, 0.38) : Material.foreground
        }
        Label {
            objectName: "showroomLayerHours"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: button.locked
            text: (button.shownLayer.hours || 0) + "h"
            font.pixelSize: 9
            color: Qt.rgba(0, 0, 0, 0.38)
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !button.locked
        onClicked: button.tapped()
    }
}
