// The skin shop: the balance, a tab per skin category and each category's skins, to buy
// (gold, only when the balance covers the price) or to equip once owned. The first tab
// is chosen each time the shop opens.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Showroom

ShowroomSheet {
    id: sheet
    objectName: "showroomSkinShop"
    property ShowroomModel showroom

    Connections {
        target: sheet.showroom
        function onPurchaseFinished(skinKey, code) {
            SnackBars.show(qsTr(sheet.showroom.purchaseMessageKey(code)), code === 0 ? "plain" : "error", 3000)
        }
    }

    Item {
        id: titleRow
        width: parent.width
        height: 44
        Label {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: pill.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tSHOWROOM_SHOP_TITLE")
            font.bold: true
            font.pixelSize: 18
            elide: Text.ElideRight
        }
        BalancePill {
            id: pill
            objectName: "showroomShopBalance"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            balance: sheet.showroom ? sheet.showroom.balance : 0
        }
    }
    TabBar {
        id: tabs
        objectName: "showroomShopTabs"
        anchors.top: titleRow.bottom
        width: parent.width
        currentIndex: 0
        TabButton { objectName: "showroomShopTab_background"; text: qsTr("tSHOWROOM_SHOP_TAB_BG"); width: implicitWidth }
        TabButton { objectName: "showroomShopTab_trunk"; text: qsTr("tSHOWROOM_SHOP_TAB_TRUNK"); width: implicitWidth }
        TabButton { objectName: "showroomShopTab_ground"; text: qsTr("tSHOWROOM_SHOP_TAB_GROUND"); width: implicitWidth }
        TabButton { objectName: "showroomShopTab_season_theme"; text: qsTr("tSHOWROOM_SHOP_TAB_SEASON"); width: implicitWidth }
    }
    StackLayout {
        anchors.top: tabs.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: tabs.currentIndex
        CategoryList { showroom: sheet.showroom; category: "background" }
        CategoryList { showroom: sheet.showroom; category: "trunk" }
        CategoryList { showroom: sheet.showroom; category: "ground" }
        CategoryList { showroom: sheet.showroom; category: "season_theme" }
    }
}
