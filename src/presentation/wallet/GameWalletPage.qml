// The Mossbit wallet of the games section: what Mossbits are (until the user closes that),
// the ways to earn them, the referral card, and what they buy: coupons for the web shop and
// the maker's own offers. The content is centred and at most 760 wide.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Achievements
import Hortana.Core
import Hortana.Shell
import Hortana.Games
import Hortana.Wallet

ResponsiveMainScaffold {
    id: page
    objectName: "gameWalletPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("GameWalletRoute")
    readonly property color hintColor: AppRoot.theme.onSurfaceVariant
    // The offer cards stand side by side from this window width.
    readonly property bool wideWindow: windowWidth >= 720

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarGames { selectedIndex: 3 } }

    // The page's own referral overview, loaded by its card and closed with the page.
    ReferralModel {
        id: walletReferral
        objectName: "walletReferralModel"
    }

    appBar: ToolBar {
        objectName: "walletAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "walletBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "walletTitle"
            // Centred on the bar while the actions leave room, else in the room between.
            readonly property real side: Math.max(64, actions.width + 16)
            readonly property bool centredOnBar: implicitWidth <= parent.width - 2 * side
            x: centredOnBar ? (parent.width - width) / 2 : 64
            anchors.verticalCenter: parent.verticalCenter
            width: centredOnBar ? implicitWidth : Math.max(0, parent.width - 64 - side)
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tYOUR_WALLET")
            font.pixelSize: 25
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AchievementsBadgeButton {
                anchors.verticalCenter: parent.verticalCenter
                Material.foreground: "white"
            }
            MossbitBalanceChip {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    body: Flickable {
        id: scroller
        objectName: "walletBody"
        clip: true
        contentWidth: width
        contentHeight: content.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            objectName: "walletContent"
            x: (scroller.width - width) / 2
            y: 16
            width: Math.min(scroller.width - 32, 760)
            spacing: 16

            IntroTile { width: content.width }
            EarningsCard { width: content.width }
            ReferralWalletCard {
                width: content.width
                referral: walletReferral
            }
            SpendSection { width: content.width }
        }
    }

    component IntroTile: Rectangle {
        id: tile
        objectName: "walletIntroTile"
        WalletIntroState { id: intro; objectName: "walletIntroState" }
        // No space at all until the preference has been read, and after a close.
        visible: intro.visible
        height: visible ? introRow.implicitHeight + 32 : 0
        radius: 14
        color: AppRoot.theme.softAccent
        border.width: 1
        border.color: AppRoot.theme.strongAccent
        RowLayout {
            id: introRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 12
            Label {
                Layout.alignment: Qt.AlignTop
                font.family: "Material Icons"
                font.pixelSize: 32
                color: AppRoot.theme.strongAccent
                text: "savings"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.bold: true
                    font.pixelSize: 16
                    text: qsTr("tMOSSBIT_INTRO_TITLE")
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("tMOSSBIT_INTRO_BODY")
                }
            }
            ToolButton {
                objectName: "walletIntroClose"
                Layout.alignment: Qt.AlignTop
                font.family: "Material Icons"
                font.pixelSize: 20
                font.capitalization: Font.MixedCase
                text: "close"
                ToolTip.visible: hovered
                ToolTip.text: qsTr("tMOSSBIT_INTRO_DISMISS")
                onClicked: intro.dismiss()
            }
        }
    }

    component Card: Pane {
        id: cardFrame
        padding: 16
        background: Rectangle {
            radius: 12
            color: cardFrame.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
    }

    component EarningsCard: Card {
        objectName: "walletEarningsCard"
        padding: 8
        contentItem: CustomExpansionTile {
            id: earnings
            objectName: "walletEarningsTile"
            title: qsTr("tMOSSBIT_EARN_TITLE")
            leadingIcon: "savings"
            expanded: true
            Column {
                width: parent ? parent.width : 0
                spacing: 12
                EarnRow {
                    objectName: "walletEarnTime"
                    width: parent.width
                    icon: "schedule"
                    title: I18n.format(qsTr("tMOSSBIT_EARN_TIME"), {minutes: MossbitBalance.minutesPerMossbit})
                    description: qsTr("tMOSSBIT_EARN_TIME_DESC")
                }
                EarnRow {
                    width: parent.width
                    icon: "emoji_events"
                    title: qsTr("tMOSSBIT_EARN_ACHIEVEMENTS")
                    description: qsTr("tMOSSBIT_EARN_ACHIEVEMENTS_DESC")
                }
                EarnRow {
                    width: parent.width
                    icon: "leaderboard"
                    title: qsTr("tMOSSBIT_EARN_HIGHSCORE")
                    description: qsTr("tMOSSBIT_EARN_HIGHSCORE_DESC")
                }
                EarnRow {
                    width: parent.width
                    icon: "favorite"
                    title: qsTr("tMOSSBIT_EARN_LIKES")
                    description: qsTr("tMOSSBIT_EARN_LIKES_DESC")
                }
            }
        }
    }

    component EarnRow: RowLayout {
        id: row
        objectName: "walletEarnRow"
        property string icon
        property string title
        property string description
        spacing: 12
        AccentIcon { icon: row.icon; Layout.alignment: Qt.AlignTop }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "walletEarnRowTitle"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.weight: Font.DemiBold
                text: row.title
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                font.pixelSize: 13
                color: page.hintColor
                text: row.description
            }
        }
    }

    component AccentIcon: Rectangle {
        property string icon
        implicitWidth: 40
        implicitHeight: 40
        radius: 10
        color: AppRoot.theme.softAccent
        Label {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 22
            color: AppRoot.theme.strongAccent
            text: parent.icon
        }
    }

    component SpendSection: Column {
        objectName: "walletSpendSection"
        spacing: 12
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            font.bold: true
            font.pixelSize: 20
            text: qsTr("tWALLET_SPEND_TITLE")
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            color: page.hintColor
            text: qsTr("tWALLET_SPEND_SUB")
        }
        SpendTile {
            objectName: "walletCouponTile"
            width: parent.width
            glyph: "sell"
            title: qsTr("tWALLET_SPEND_COUPONS_TITLE")
            subtitle: qsTr("tWALLET_SPEND_COUPONS_SUB")
            onClicked: Destinations.activate({verb: "push", route: "CouponShopRoute"})
        }
        ShopShowcase { width: parent.width }
    }

    component SpendTile: ItemDelegate {
        id: spend
        property string glyph
        property string title
        property string subtitle
        padding: 14
        background: Rectangle {
            radius: 12
            color: spend.down ? Qt.darker(spend.Material.dialogColor, 1.05) : spend.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
        contentItem: RowLayout {
            spacing: 12
            AccentIcon { icon: spend.glyph }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.bold: true
                    text: spend.title
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: 12
                    color: page.hintColor
                    text: spend.subtitle
                }
            }
            Label {
                font.family: "Material Icons"
                font.pixelSize: 24
                color: page.hintColor
                text: "chevron_right"
            }
        }
    }

    component ShopShowcase: Column {
        id: showcase
        objectName: "walletShopShowcase"
        spacing: 12
        topPadding: 8
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            font.bold: true
            font.pixelSize: 18
            text: qsTr("tWALLET_SHOP_SECTION_TITLE")
        }
        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            color: page.hintColor
            text: qsTr("tWALLET_SHOP_SECTION_SUB")
        }
        Grid {
            id: offers
            objectName: "walletOfferGrid"
            width: parent.width
            columns: page.wideWindow ? 2 : 1
            spacing: 12
            readonly property real cardWidth: page.wideWindow ? (width - spacing) / 2 : width
            // Side by side, both as tall as the taller.
            readonly property real rowHeight: Math.max(bundleCard.implicitHeight, consultCard.implicitHeight)
            OfferCard {
                id: bundleCard
                objectName: "walletOfferBundle"
                picture: "assets/logos/hortaplay_bundle.jpg"
                title: qsTr("tWALLET_SHOP_CARDS_TITLE")
                text: qsTr("tWALLET_SHOP_CARDS_SUB")
                linkLabel: qsTr("tWALLET_SHOP_VIEW_OFFER")
                onClicked: WalletLinks.openShop()
            }
            OfferCard {
                id: consultCard
                objectName: "walletOfferConsult"
                picture: "assets/photos/consultation.jpg"
                title: qsTr("tWALLET_SHOP_CONSULT_TITLE")
                text: qsTr("tWALLET_SHOP_CONSULT_SUB")
                linkLabel: qsTr("tWALLET_SHOP_CONSULT_CTA")
                onClicked: WalletLinks.openConsultation()
            }
        }
        BigShopButton { width: parent.width }
    }

    component OfferCard: ItemDelegate {
        id: offer
        property string picture
        property string title
        property string linkLabel
        width: offers.cardWidth
        height: page.wideWindow ? offers.rowHeight : implicitHeight
        padding: 0
        background: Rectangle {
            radius: 12
            color: offer.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
        contentItem: Column {
            spacing: 8
            bottomPadding: 14
            Item {
                width: offer.width
                height: Math.round(width / 1.6)
                clip: true
                SafeAssetImage {
                    objectName: "walletOfferPicture"
                    anchors.fill: parent
                    anchors.margins: 1
                    path: offer.picture
                    fit: Image.PreserveAspectCrop
                }
            }
            Label {
                x: 14
                width: offer.width - 28
                wrapMode: Text.WordWrap
                font.bold: true
                font.pixelSize: 16
                text: offer.title
            }
            Label {
                x: 14
                width: offer.width - 28
                wrapMode: Text.WordWrap
                color: page.hintColor
                text: offer.text
            }
            Row {
                x: 14
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: AppRoot.theme.strongAccent
                    text: "open_in_new"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.weight: Font.Medium
                    color: AppRoot.theme.strongAccent
                    text: offer.linkLabel
                }
            }
        }
    }

    component BigShopButton: ItemDelegate {
        id: cta
        objectName: "walletShopCta"
        padding: 18
        readonly property color tone: AppRoot.theme.strongAccent
        onClicked: WalletLinks.openShop()
        background: Rectangle {
            radius: 14
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: cta.tone }
                GradientStop { position: 1.0; color: Qt.rgba(cta.tone.r, cta.tone.g, cta.tone.b, 0.82) }
            }
        }
        contentItem: RowLayout {
            spacing: 14
            Label {
                font.family: "Material Icons"
                font.pixelSize: 30
                color: "white"
                text: "storefront"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.bold: true
                    font.pixelSize: 17
                    color: "white"
                    text: qsTr("tWALLET_SHOP_CTA_TITLE")
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    color: "white"
                    text: qsTr("tWALLET_SHOP_CTA_SUB")
                }
            }
            Label {
                font.family: "Material Icons"
                font.pixelSize: 24
                color: "white"
                text: "arrow_forward"
            }
        }
    }
}
