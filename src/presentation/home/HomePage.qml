// Where every signed-in user lands: the gardens' season, the community panels and the
// news, with quick actions for the main garden and the main navigation below.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Admin
import Hortana.Core
import Hortana.Help
import Hortana.Home
import Hortana.Shell
import Hortana.UserRanks
import Hortana.Wallet

ResponsiveMainScaffold {
    id: page
    objectName: "homePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    selectedIndex: 0

    // Offers every user the reset of the local database (the app ends after it).
    function handleLogoLongPressReset() {
        return Dialogs.open(databaseResetDialog, page, {})
    }
    Component {
        id: databaseResetDialog
        DatabaseResetDialog {}
    }

    HomeViewModel {
        id: home
        // Leaving the signed-in state always ends on sign-in, whatever is on the stack.
        onSignedOut: Destinations.activate({verb: "replaceAll", route: "SignInRoute"})
    }

    appBar: ToolBar {
        id: bar
        objectName: "homeAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            spacing: 4
            Item {
                objectName: "homeLogo"
                implicitWidth: 40
                implicitHeight: 40
                SafeAssetImage {
                    anchors.fill: parent
                    path: "assets/images/hortana_icon_white.png"
                    fit: Image.PreserveAspectFit
                }
                TapHandler {
                    onTapped: Destinations.activate({verb: "push", route: "HomeRoute"})
                    onLongPressed: page.handleLogoLongPressReset()
                }
            }
            Label {
                objectName: "homeTitle"
                Layout.fillWidth: true
                text: "Hortana"
                font.pixelSize: 24
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                color: bar.Material.foreground
            }
            SyncStatusIcon { color: bar.Material.foreground }
            MossbitBalanceChip {
                visible: page.windowWidth >= 400
                Layout.rightMargin: 4
            }
            MessageActionIcon {
                visible: page.windowWidth >= 480
            }
            DropMenu {
                showMessages: page.windowWidth < 480
                userRole: home.userRole
                balance: home.balance
                avatarUrl: home.avatarUrl
                rankColor: home.rankColor
                rankGlow: home.rankGlow
                onSignOutRequested: home.signOut()
                onUpdateRequested: UpdateChecker.checkForUpdates(page)
            }
        }
    }

    bottomBar: Component { AppBottomBarHome { currentItem: 0 } }

    body: Item {
        Loader {
            id: content
            objectName: "homeContent"
            anchors.fill: parent
            sourceComponent: home.content === "body" ? bodyComponent
                           : home.content === "loading" ? loadingComponent
                           : home.content === "failure" ? failureComponent : fallbackComponent
        }
        HomeFabBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            garden: home.actionGarden
        }
        // The first visit's tour, over the content.
        HelpOverlayWrapper { tour: "start" }
        // Announces a newly reached usage rank once per home page.
        AwardCheckerOverlay { anchors.fill: parent }
    }

    Component {
        id: bodyComponent
        HomeBody { viewModel: home; gardens: home.gardens }
    }
    Component {
        id: loadingComponent
        Item {
            BusyIndicator { objectName: "homeLoading"; anchors.centerIn: parent; running: true }
        }
    }
    Component {
        id: failureComponent
        Item {
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 520)
                spacing: 16
                Label {
                    objectName: "homeFailureText"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTr("tError") + ": " + home.failureText
                }
                Button {
                    objectName: "homeRestart"
                    Layout.alignment: Qt.AlignHCenter
                    text: "\u21BB  " + qsTr("tRestartApp")
                    onClicked: AppRoot.restart()
                }
            }
        }
    }
    Component {
        id: fallbackComponent
        ErrorFallbackView { onRestartRequested: AppRoot.restart() }
    }
}
