// The strip above the board: the tree's stage and the balance.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: strip
    objectName: "showroomHeaderStrip"
    property int stage: 0
    property int balance: 0

    implicitHeight: 48
    color: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.08)

    ShowroomEmoji {
        id: treeEmoji
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        plainText: "🌳"
        font.pixelSize: 22
    }
    Label {
        objectName: "showroomTreeStage"
        anchors.left: treeEmoji.right
        anchors.leftMargin: 8
        anchors.right: pill.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.bold: true
        text: I18n.format(qsTr("tSHOWROOM_TREE_STAGE"), {stage: strip.stage})
    }
    BalancePill {
        id: pill
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        objectName: "showroomBalance"
        balance: strip.balance
    }
}
