// The bar under the board: the tree upgrade, offered only when it can be paid and the tree
// can still grow, and the skin shop, always open.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Rectangle {
    id: bar
    objectName: "showroomBottomActions"
    property bool atLastStage: false
    property bool affordable: false
    property int cost: 0
    signal upgrade()
    signal openShop()

    implicitHeight: row.implicitHeight + 16
    color: Material.backgroundColor
    Rectangle {
        width: parent.width
        height: 1
        color: Material.dividerColor
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12
        Button {
            id: upgradeButton
            objectName: "showroomUpgrade"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            highlighted: true
            enabled: !bar.atLastStage && bar.affordable
            text: bar.atLastStage ? qsTr("tSHOWROOM_TREE_MAX")
                                  : I18n.format(qsTr("tSHOWROOM_TREE_UPGRADE"), {cost: bar.cost})
            contentItem: Item {
                implicitHeight: upgradeRow.implicitHeight
                Row {
                    id: upgradeRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        text: "eco"
                        color: upgradeLabel.color
                    }
                    Label {
                        id: upgradeLabel
                        objectName: "showroomUpgradeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, upgradeButton.availableWidth - 24)
                        elide: Text.ElideRight
                        text: upgradeButton.text
                        font.capitalization: Font.MixedCase
                        color: upgradeButton.enabled ? "white" : upgradeButton.Material.hintTextColor
                    }
                }
            }
            onClicked: bar.upgrade()
        }
        Button {
            objectName: "showroomOpenShop"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            flat: true
            text: qsTr("tSHOWROOM_OPEN_SHOP")
            background: Rectangle {
                implicitHeight: 40
                radius: 4
                color: parent.down ? Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.12) : "transparent"
                border.width: 1
                border.color: Material.primary
            }
            contentItem: Item {
                implicitHeight: shopRow.implicitHeight
                Row {
                    id: shopRow
                    anchors.centerIn: parent
                    spacing: 6
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        text: "palette"
                        color: Material.primary
                    }
                    Label {
                        objectName: "showroomOpenShopLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("tSHOWROOM_OPEN_SHOP")
                        font.capitalization: Font.MixedCase
                        color: Material.primary
                    }
                }
            }
            onClicked: bar.openShop()
        }
    }
}
