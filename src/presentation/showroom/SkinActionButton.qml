// What a skin's row offers, the first that fits: the equipped badge, equip, or the gold buy
// button, enabled only when the balance covers the price.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Item {
    id: action
    property var skin: ({})
    property int balance: 0
    readonly property string kind: skin.active ? "equipped" : skin.owned ? "equip" : "buy"
    signal buy()
    signal equip()

    implicitWidth: kind === "equipped" ? badge.implicitWidth : kind === "equip" ? equipButton.implicitWidth : buyButton.implicitWidth
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight

    Row {
        id: badge
        objectName: "showroomSkinEquipped"
        visible: action.kind === "equipped"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 18
            text: "check_circle"
            color: action.Material.primary
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tSHOWROOM_SHOP_EQUIPPED")
            color: action.Material.primary
            font.bold: true
        }
    }
    Button {
        id: equipButton
        objectName: "showroomSkinEquip"
        visible: action.kind === "equip"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("tSHOWROOM_SHOP_EQUIP")
        font.capitalization: Font.MixedCase
        Material.background: Qt.rgba(Material.primary.r, Material.primary.g, Material.primary.b, 0.18)
        onClicked: action.equip()
    }
    Button {
        id: buyButton
        objectName: "showroomSkinBuy"
        visible: action.kind === "buy"
        anchors.verticalCenter: parent.verticalCenter
        enabled: action.balance >= (action.skin.cost || 0)
        Material.background: "#FFC107"
        Material.foreground: "#3E2723"
        text: (action.skin.cost || 0) + " M"
        contentItem: Row {
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 16
                text: "shopping_cart"
                color: buyButton.enabled ? "#3E2723" : buyButton.Material.hintTextColor
            }
            Label {
                objectName: "showroomSkinBuyLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: buyButton.text
                font.bold: true
                color: buyButton.enabled ? "#3E2723" : buyButton.Material.hintTextColor
            }
        }
        onClicked: action.buy()
    }
}
