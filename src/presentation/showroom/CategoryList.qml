// The skins of one shop category, in the back end's order, or the note that there are none.
import QtQuick
import QtQuick.Controls
import Hortana.Showroom

Item {
    id: page
    objectName: "showroomShopPage_" + category
    property ShowroomModel showroom
    property string category
    readonly property var skins: showroom ? (showroom.revision, showroom.skinsOf(category)) : []

    Label {
        objectName: "showroomShopEmpty"
        anchors.centerIn: parent
        visible: page.skins.length === 0
        text: qsTr("tSHOWROOM_SHOP_EMPTY")
    }
    ListView {
        anchors.fill: parent
        anchors.margins: 16
        clip: true
        spacing: 8
        model: page.skins
        delegate: SkinRow {
            width: ListView.view.width
            skin: modelData
            balance: page.showroom ? page.showroom.balance : 0
            onBuy: page.showroom.purchaseSkin(modelData.skinKey)
            onEquip: page.showroom.equipSkin(modelData.skinKey)
        }
    }
}
