// The coupon shop: three tiers of shop discounts bought with Mossbits, one an hour. While the
// hour runs a banner counts it down and no card takes a tap; the bought coupons are listed
// below, and a new one is shown in a dialog with ways to copy it and open the shop.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Wallet

Page {
    id: page
    objectName: "couponShopPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property int balance: MossbitBalance.balance
    readonly property bool wideWindow: (page.Window.window ? page.Window.window.width : width) >= 720
    readonly property color hintColor: AppRoot.theme.onSurfaceVariant

    CouponShopModel {
        id: shop
        objectName: "couponShopModel"
        onSucceeded: (code, percent, shopUrl) => {
            const dialog = Dialogs.open(successDialog, page, {code: code, percent: percent, shopUrl: shopUrl})
            if (!dialog)
                shop.consumeLastSuccess()
        }
        onFailed: message => SnackBars.show(message, "error", 3000)
    }

    header: ToolBar {
        objectName: "couponShopAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "couponShopBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "couponShopTitle"
            anchors.left: parent.left
            anchors.leftMargin: 64
            anchors.right: chip.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: qsTr("tCOUPON_SHOP_TITLE")
            font.pixelSize: 20
        }
        MossbitBalanceChip {
            id: chip
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Flickable {
        id: scroller
        objectName: "couponShopBody"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            Label {
                objectName: "couponShopSubtitle"
                width: parent.width
                wrapMode: Text.WordWrap
                color: page.hintColor
                text: qsTr("tCOUPON_SHOP_SUBTITLE")
            }

            CooldownBanner {
                objectName: "couponCooldownBanner"
                width: parent.width
                visible: shop.cooldownSecondsLeft > 0
                timeLeft: shop.cooldownText
            }

            Grid {
                id: tierGrid
                objectName: "couponTierGrid"
                width: parent.width
                columns: page.wideWindow ? 3 : 1
                spacing: 12
                readonly property real cardWidth: page.wideWindow ? (width - 2 * spacing) / 3 : width
                // One row of equal cards: each as tall as the tallest.
                readonly property real rowHeight: Math.max(t0.implicitHeight, t1.implicitHeight, t2.implicitHeight)
                TierCard { id: t0; offer: shop.tiers[0] }
                TierCard { id: t1; offer: shop.tiers[1] }
                TierCard { id: t2; offer: shop.tiers[2] }
            }

            OwnedCoupons {
                width: parent.width
            }
        }
    }

    component CooldownBanner: Rectangle {
        id: banner
        property string timeLeft
        implicitHeight: bannerRow.implicitHeight + 32
        radius: 12
        readonly property color tone: AppRoot.theme.softAccent
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.6)
        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16
            Label {
                font.family: "Material Icons"
                font.pixelSize: 36
                text: "lock_clock"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.bold: true
                    text: qsTr("tCOUPON_COOLDOWN_TITLE")
                }
                Label {
                    objectName: "couponCooldownTime"
                    font.pixelSize: 28
                    font.bold: true
                    text: banner.timeLeft
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    color: page.hintColor
                    font.pixelSize: 13
                    text: qsTr("tCOUPON_COOLDOWN_HINT")
                }
            }
        }
    }

    component TierCard: Pane {
        id: card
        property var offer: ({})
        readonly property bool affordable: page.balance >= offer.cost
        readonly property bool running: shop.redeeming && shop.redeemingTier === offer.tier
        objectName: "couponTier" + offer.tier
        // Only with no redemption running, no cooldown and enough Mossbits.
        enabled: !shop.redeeming && shop.cooldownSecondsLeft === 0 && affordable
        width: tierGrid.cardWidth
        height: page.wideWindow ? tierGrid.rowHeight : implicitHeight
        padding: 16
        background: Rectangle {
            radius: 12
            color: card.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
        contentItem: ColumnLayout {
            spacing: 10
            Label {
                objectName: "couponTierBadge"
                Layout.alignment: Qt.AlignLeft
                leftPadding: 8
                rightPadding: 8
                topPadding: 3
                bottomPadding: 3
                font.pixelSize: 12
                font.bold: true
                color: AppRoot.theme.onStrongAccent
                text: qsTr(card.offer.badgeKey)
                background: Rectangle { radius: 6; color: AppRoot.theme.strongAccent }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: 26
                font.bold: true
                text: I18n.format(qsTr("tCOUPON_TIER_PERCENT_OFF"), {percent: card.offer.percent})
            }
            Label {
                objectName: "couponTierCost"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.family: "DejaVu Sans"
                color: card.affordable ? card.Material.foreground : AppRoot.theme.error
                text: I18n.format(qsTr("tCOUPON_TIER_COST"), {cost: card.offer.cost})
            }
            Item { Layout.fillHeight: true }
            Button {
                objectName: "couponTierBuy"
                Layout.fillWidth: true
                highlighted: true
                text: card.running ? "" : qsTr("tCOUPON_TIER_BUY")
                onClicked: shop.redeem(card.offer.tier)
                BusyIndicator {
                    objectName: "couponTierSpinner"
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    running: card.running
                    visible: card.running
                }
            }
        }
        TapHandler {
            onTapped: shop.redeem(card.offer.tier)
        }
    }

    component OwnedCoupons: Pane {
        id: owned
        objectName: "couponHistoryCard"
        padding: 16
        background: Rectangle {
            radius: 12
            color: owned.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
        contentItem: Column {
            spacing: 8
            RowLayout {
                width: parent.width
                spacing: 8
                Label { font.family: "Material Icons"; font.pixelSize: 22; text: "receipt_long" }
                Label {
                    Layout.fillWidth: true
                    font.bold: true
                    font.pixelSize: 16
                    wrapMode: Text.WordWrap
                    text: qsTr("tCOUPON_HISTORY_TITLE")
                }
            }
            Rectangle { width: parent.width; height: 1; color: AppRoot.theme.outlineVariant }
            Label {
                objectName: "couponHistoryEmpty"
                width: parent.width
                visible: shop.history.length === 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                topPadding: 8
                bottomPadding: 8
                color: page.hintColor
                text: qsTr("tCOUPON_HISTORY_EMPTY")
            }
            Column {
                width: parent.width
                Repeater {
                    model: shop.history
                    HistoryTile {
                        width: parent.width
                        coupon: modelData
                        first: index === 0
                    }
                }
            }
        }
    }

    component HistoryTile: ItemDelegate {
        id: tile
        objectName: "couponHistoryTile"
        property var coupon: ({})
        property bool first: false
        padding: 8
        onClicked: shop.copyCode(coupon.code)
        Rectangle {
            visible: !tile.first
            width: parent.width
            height: 1
            color: AppRoot.theme.outlineVariant
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                radius: 20
                color: AppRoot.theme.strongAccent
                Label {
                    anchors.centerIn: parent
                    font.bold: true
                    color: AppRoot.theme.onStrongAccent
                    text: tile.coupon.percent + "%"
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "couponHistoryCode"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                    font.family: "DejaVu Sans Mono"
                    font.bold: true
                    text: tile.coupon.code
                }
                Label {
                    objectName: "couponHistoryUsed"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    font.family: "DejaVu Sans"
                    color: page.hintColor
                    text: I18n.format(qsTr("tCOUPON_HISTORY_USED"), {mossbits: tile.coupon.used, date: tile.coupon.date})
                }
            }
            ToolButton {
                objectName: "couponHistoryCopy"
                font.family: "Material Icons"
                font.pixelSize: 20
                font.capitalization: Font.MixedCase
                text: "content_copy"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tCOUPON_COPY_CODE")
                onClicked: shop.copyCode(tile.coupon.code)
            }
        }
    }

    Component {
        id: successDialog
        Dialog {
            id: dialog
            objectName: "couponSuccessDialog"
            property string code
            property int percent
            property string shopUrl
            modal: true
            anchors.centerIn: parent
            width: Math.min(440, parent ? parent.width - 32 : 440)
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onClosed: shop.consumeLastSuccess()

            header: RowLayout {
                spacing: 8
                Item { Layout.preferredWidth: 16 }
                Label {
                    Layout.topMargin: 20
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: "#ffb300"
                    text: "celebration"
                }
                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: 20
                    Layout.rightMargin: 16
                    font.pixelSize: 20
                    font.weight: Font.Medium
                    wrapMode: Text.WordWrap
                    text: qsTr("tCOUPON_SUCCESS_TITLE")
                }
            }

            contentItem: ColumnLayout {
                spacing: 12
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: I18n.format(qsTr("tCOUPON_SUCCESS_SUBTITLE"), {percent: dialog.percent})
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: codeRow.implicitHeight + 16
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: AppRoot.theme.outline
                    RowLayout {
                        id: codeRow
                        anchors.fill: parent
                        anchors.margins: 8
                        TextEdit {
                            objectName: "couponSuccessCode"
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: 18
                            font.bold: true
                            font.letterSpacing: 2
                            color: dialog.Material.foreground
                            selectionColor: AppRoot.theme.strongAccent
                            text: dialog.code
                        }
                        ToolButton {
                            objectName: "couponSuccessCopy"
                            font.family: "Material Icons"
                            font.pixelSize: 20
                            font.capitalization: Font.MixedCase
                            text: "content_copy"
                            ToolTip.visible: hovered
                            ToolTip.text: qsTr("tCOUPON_COPY_CODE")
                            onClicked: shop.copyCode(dialog.code)
                        }
                    }
                }
            }

            footer: DialogButtonBox {
                Button {
                    objectName: "couponSuccessDone"
                    flat: true
                    text: qsTr("tCOUPON_DONE")
                    onClicked: dialog.close()
                }
                Button {
                    id: openShop
                    objectName: "couponSuccessOpenShop"
                    highlighted: true
                    text: qsTr("tCOUPON_OPEN_SHOP")
                    contentItem: Row {
                        spacing: 6
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            font.family: "Material Icons"
                            font.pixelSize: 18
                            color: "white"
                            text: "open_in_new"
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            font: openShop.font
                            color: "white"
                            text: openShop.text
                        }
                    }
                    onClicked: {
                        shop.copyCode(dialog.code, false)
                        shop.openShop(dialog.shopUrl)
                        dialog.close()
                    }
                }
            }
        }
    }
}
