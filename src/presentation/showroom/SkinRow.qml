// One skin of the shop: its preview, title and description, and what can be done with it:
// nothing once equipped, equip once owned, else buy.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: row
    objectName: "showroomSkin_" + skin.skinKey
    property var skin: ({})
    property int balance: 0
    signal buy()
    signal equip()

    implicitHeight: 72
    radius: 12
    color: skin.active ? Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.08) : Material.dialogColor
    border.width: skin.active ? 2 : 1
    border.color: skin.active ? Material.primary : Material.dividerColor

    Rectangle {
        id: preview
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 48
        height: 48
        radius: 24
        color: Qt.rgba(row.Material.primary.r, row.Material.primary.g, row.Material.primary.b, 0.12)
        ShowroomEmoji {
            anchors.centerIn: parent
            plainText: row.skin.previewEmoji || "🎨"
            font.pixelSize: 24
        }
    }
    Column {
        anchors.left: preview.right
        anchors.leftMargin: 12
        anchors.right: action.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Label {
            width: parent.width
            text: qsTr(row.skin.titleKey || "")
            font.bold: true
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            text: qsTr(row.skin.descriptionKey || "")
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            opacity: 0.7
        }
    }
    SkinActionButton {
        id: action
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        skin: row.skin
        balance: row.balance
        onBuy: row.buy()
        onEquip: row.equip()
    }
}
