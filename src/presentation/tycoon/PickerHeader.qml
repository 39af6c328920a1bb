// The picker's title and how many plants are picked of the ten allowed, in the primary
// colour once all ten are.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Shell

Item {
    id: header
    property int picked: 0
    property int maximum: 10
    height: 48

    Label {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: count.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: 18
        font.weight: Font.DemiBold
        text: qsTr("tTYCOON_PICK_PLANTS")
    }
    Label {
        id: count
        objectName: "tycoonPickedCount"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        font.bold: true
        font.pixelSize: 16
        color: header.picked >= header.maximum ? Material.primary : AppRoot.theme.onSurfaceVariant
        text: header.picked + " / " + header.maximum
    }
}
