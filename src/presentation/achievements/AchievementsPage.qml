// The signed-in user's achievements: daily goals, weekly goals and lifetime achievements in
// three tabs, built at once and kept while the page lives. The cached list shows at once; a
// claim's reward flies to the page's balance chip, and an open goal leads to its screen.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Wallet
import Hortana.Achievements

Page {
    id: page
    objectName: "achievementsPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias model: achievements
    // Bumped every 30 seconds: the countdown chips follow it.
    property int tick: 0
    // The pull's spinner of each tab.
    property int refreshingTab: -1
    // How many reward flights this page has started.
    property int rewardFlights: 0
    // The route depth of this page while a goal's screen lies above it.
    property int goalReturnDepth: -1

    AchievementsPageModel {
        id: achievements
        onRewarded: amount => page.showRewardFly(amount)
        onRefreshed: page.refreshingTab = -1
    }

    Component.onCompleted: achievements.open()

    Timer {
        objectName: "achievementsTicker"
        interval: 30000
        running: true
        repeat: true
        onTriggered: page.tick++
    }

    function countdownOf(end) {
        page.tick
        return achievements.countdown(end)
    }
    function refreshFrom(tab) {
        page.refreshingTab = tab
        achievements.refresh()
    }
    function openGoal(route, args) {
        const router = AppRoot.router
        const depth = router ? router.depth : -1
        if (Destinations.activate({verb: "push", route: route, args: args}))
            page.goalReturnDepth = depth
    }
    function showRewardFly(amount) {
        const layer = Overlay.overlay
        if (!layer)
            return
        page.rewardFlights++
        rewardFly.createObject(layer, {
            amount: amount,
            start: Qt.point(layer.width / 2, layer.height * 0.42),
            end: Qt.point(layer.width - 54, 30)
        })
    }

    // Back from a goal's screen: the goal may have moved on.
    Connections {
        target: AppRoot.router
        function onStackChanged() {
            const router = AppRoot.router
            if (page.goalReturnDepth >= 0 && router.depth === page.goalReturnDepth
                    && router.topRouteName === "AchievementsRoute") {
                page.goalReturnDepth = -1
                achievements.refresh()
            }
        }
    }

    Component {
        id: rewardFly
        RewardFlyAnimation {}
    }

    header: ToolBar {
        id: bar
        objectName: "achievementsAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56 + (tabs.visible ? tabs.implicitHeight : 0)
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                spacing: 4
                BackArrow { objectName: "achievementsBack" }
                Label {
                    objectName: "achievementsTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 8
                    text: qsTr("tACHIEVEMENTS")
                    font.pixelSize: 22
                    elide: Text.ElideRight
                    color: bar.Material.foreground
                }
                PageBalanceChip {
                    visible: !achievements.loading
                    Layout.rightMargin: 12
                }
            }
            TabBar {
                id: tabs
                objectName: "achievementsTabs"
                visible: !achievements.loading
                Layout.fillWidth: true
                Material.background: "transparent"
                Material.accent: "white"
                TabLabelWithDot {
                    objectName: "achievementsDailyTab"
                    text: qsTr("tACHIEVEMENTS_SECTION_DAILY")
                    dot: achievements.dailyDot
                }
                TabLabelWithDot {
                    objectName: "achievementsWeeklyTab"
                    text: qsTr("tACHIEVEMENTS_SECTION_WEEKLY")
                    dot: achievements.weeklyDot
                }
                TabLabelWithDot {
                    objectName: "achievementsLifetimeTab"
                    text: qsTr("tACHIEVEMENTS_SECTION_EPIC")
                    dot: achievements.lifetimeDot
                }
            }
        }
    }

    BusyIndicator {
        objectName: "achievementsLoading"
        anchors.centerIn: parent
        visible: achievements.loading
        running: visible
    }

    // All three tabs are built at once and kept: switching shows one, hides the others.
    StackLayout {
        anchors.fill: parent
        visible: !achievements.loading
        currentIndex: tabs.currentIndex
        PeriodicTab {
            objectName: "achievementsDaily"
            items: achievements.daily
            combo: achievements.dailyCombo
            done: achievements.dailyDone
            countdown: page.countdownOf(achievements.dailyEnd)
            refreshing: page.refreshingTab === 0
            onClaim: key => achievements.claim(key)
            onOpenGoal: (route, args) => page.openGoal(route, args)
            onRefresh: page.refreshFrom(0)
        }
        PeriodicTab {
            objectName: "achievementsWeekly"
            items: achievements.weekly
            combo: achievements.weeklyCombo
            done: achievements.weeklyDone
            countdown: page.countdownOf(achievements.weeklyEnd)
            refreshing: page.refreshingTab === 1
            onClaim: key => achievements.claim(key)
            onOpenGoal: (route, args) => page.openGoal(route, args)
            onRefresh: page.refreshFrom(1)
        }
        LifetimeTab {
            objectName: "achievementsLifetime"
            items: achievements.lifetime
            claimed: achievements.lifetimeClaimed
            refreshing: page.refreshingTab === 2
            onClaim: key => achievements.claim(key)
            onRefresh: page.refreshFrom(2)
        }
    }

    // The page's own balance chip: the whole number (no thousands abbreviated), counting up
    // when shown and gliding to each new balance; a tap always opens the wallet.
    component PageBalanceChip: Item {
        id: chip
        objectName: "achievementsBalanceChip"
        property real shownValue: 0
        readonly property int balance: MossbitBalance.balance
        implicitWidth: pill.implicitWidth
        implicitHeight: pill.implicitHeight
        Behavior on shownValue {
            NumberAnimation { duration: 600; easing.type: Easing.OutCubic }
        }
        onBalanceChanged: shownValue = balance
        Component.onCompleted: shownValue = balance

        MossbitBalanceChip.MossbitPill {
            id: pill
            objectName: "achievementsBalancePill"
            anchors.verticalCenter: parent.verticalCenter
            amount: Math.round(chip.shownValue)
            label: MossbitBalance.amountText(amount)
        }
        TapHandler {
            onTapped: Destinations.activate({verb: "push", route: "GameWalletRoute"})
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
