// The profile menu behind the user's avatar: the user's own pages, redeeming a garden
// invite, the wallet with its balance, updates, the UI mode (the current one ticked) and
// signing out.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ToolButton {
    id: root
    objectName: "dropMenuButton"

    property bool showMessages: false
    // The signed-in user as the page knows it (no user: no role, 0, "").
    property string userRole
    property int balance: 0
    property string avatarUrl
    property color rankColor: "transparent"
    property bool rankGlow: false

    // Signing out ends the session with the page that knows it.
    signal signOutRequested()
    // The page that holds the menu checks for a newer release.
    signal updateRequested()

    function setUiMode(name) {
        if (AppSettings.uiModeName === name)
            return
        AppSettings.setUiModeNamed(name)
        SnackBars.show(name === "simple" ? qsTr("tUI_MODE_SIMPLE_ON") : qsTr("tUI_MODE_LIST_ON"), "primary", 3000)
    }

    function choose(value) {
        switch (value) {
        case "profile": Destinations.activate({verb: "push", route: "ProfileRoute"}); break
        case "achievements": Destinations.activate({verb: "push", route: "AchievementsRoute"}); break
        case "showroom": Destinations.activate({verb: "push", route: "ShowroomRoute"}); break
        case "help": Destinations.activate({verb: "push", route: "HelpRoute"}); break
        case "messages":
            Destinations.activate({verb: "push", route: "MessagesRoute"})
            Badges.clearMessages()
            break
        case "redeemInvite": Destinations.activate({verb: "push", route: "RedeemInviteRoute"}); break
        case "wallet": Destinations.activate({verb: "push", route: "GameWalletRoute"}); break
        case "update": root.updateRequested(); break
        case "storage": Destinations.activate({verb: "push", route: "StorageSettingsRoute"}); break
        case "uiSimple": root.setUiMode("simple"); break
        case "uiProfessional": root.setUiMode("professional"); break
        case "signOut": root.signOutRequested(); break
        }
    }

    onClicked: menu.open()

    // The onboarding spotlight points at the whole button.
    OnboardingTarget {
        anchors.fill: parent
        targetId: "profileDropdown"
    }

    contentItem: Item {
        implicitWidth: avatar.implicitWidth
        implicitHeight: avatar.implicitHeight
        UserAvatar {
            id: avatar
            anchors.centerIn: parent
            address: root.avatarUrl
            size: 32
            hasLevelRing: true
            levelRingWidth: 2
            levelRingColor: root.rankColor
            levelRingGlow: root.rankGlow
        }
        Rectangle {
            objectName: "achievementsDot"
            visible: Badges.achievements > 0
            width: 12
            height: 12
            radius: 6
            color: "#ff5252"
            border.color: "white"
            border.width: 1.5
            anchors.right: avatar.right
            anchors.top: avatar.top
            anchors.margins: -2
        }
    }

    component Entry: MenuItem {
        id: entry
        property string value
        property string glyph
        property string label
        property Item trailing: null
        // A mode entry: ticked while its mode is on.
        property bool ticked: false
        height: visible ? 48 : 0
        onTriggered: root.choose(value)
        contentItem: RowLayout {
            spacing: 8
            Label {
                font.family: "Material Icons"
                font.pixelSize: 22
                text: entry.glyph
            }
            Label {
                Layout.fillWidth: !entry.trailing
                text: entry.label
                elide: Text.ElideRight
                font.pixelSize: 16
            }
            Label {
                objectName: entry.objectName + "Tick"
                visible: entry.ticked
                font.family: "Material Icons"
                font.pixelSize: 22
                color: entry.Material.accent
                text: "check"
            }
            Item {
                visible: entry.trailing !== null
                implicitWidth: entry.trailing ? entry.trailing.width : 0
                implicitHeight: entry.trailing ? entry.trailing.height : 0
                Layout.fillWidth: true
                data: entry.trailing ? [entry.trailing] : []
            }
        }
    }

    Menu {
        id: menu
        objectName: "dropMenu"
        y: root.height
        width: 300

        Entry {
            objectName: "menuMessages"
            visible: root.showMessages
            value: "messages"
            glyph: "mail_outline"
            label: qsTr("tMESSAGES")
            trailing: CountBadge { count: Badges.messages; pointSize: 10 }
        }
        Entry { objectName: "menuProfile"; value: "profile"; glyph: "account_box"; label: qsTr("tPROFILE") }
        Entry {
            objectName: "menuAchievements"
            value: "achievements"
            glyph: "emoji_events"
            label: qsTr("tACHIEVEMENTS")
            trailing: CountBadge {
                count: Badges.achievements
                pointSize: 11
                cornerRadius: 10
                minimumWidth: 18
                color: "#ff5252"
            }
        }
        Entry {
            objectName: "menuShowroom"
            visible: root.userRole === "admin"
            value: "showroom"
            glyph: "park"
            label: qsTr("tSHOWROOM_TITLE")
        }
        Entry { objectName: "menuHelp"; value: "help"; glyph: "help_center"; label: qsTr("tHELP") }
        Entry {
            objectName: "menuRedeemInvite"
            value: "redeemInvite"
            glyph: "vpn_key"
            label: qsTr("tREDEEM_INVITE")
        }
        Entry { objectName: "menuStorage"; value: "storage"; glyph: "sd_storage"; label: qsTr("tSTORAGE_SETTINGS") }
        Entry {
            objectName: "menuWallet"
            value: "wallet"
            glyph: "account_balance_wallet"
            label: qsTr("tWALLET") + "  (" + root.balance + " ₥)"
        }
        Entry { objectName: "menuUpdate"; value: "update"; glyph: "update"; label: qsTr("tUPDATES") }
        MenuSeparator { height: 16 }
        Entry {
            objectName: "menuUiSimple"
            value: "uiSimple"
            glyph: "filter_1"
            label: qsTr("tUI_COMMUNITY_GARDEN")
            ticked: AppSettings.uiModeName === "simple"
        }
        Entry {
            objectName: "menuUiProfessional"
            value: "uiProfessional"
            glyph: "filter_2"
            label: qsTr("tUI_LISTE")
            ticked: AppSettings.uiModeName === "professional"
        }
        MenuSeparator { height: 16 }
        Entry { objectName: "menuSignOut"; value: "signOut"; glyph: "logout"; label: qsTr("tLOGOUT") }
    }
}
