// The games section's players: everyone who has played more than ten games, with their
// Mossbits and games; a tap opens the player's profile, a long press offers to block them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Games
import Hortana.Shell
import Hortana.Social

ResponsiveMainScaffold {
    id: page
    objectName: "gamePlayersPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("GamePlayersRoute")

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarGames { selectedIndex: 4 } }

    PlayersModel {
        id: players
        objectName: "playersModel"
    }

    appBar: ToolBar {
        objectName: "playersAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "playersBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 25
            text: qsTr("tPLAYERS")
        }
        MessageActionIcon {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    body: Item {
        BusyIndicator {
            anchors.centerIn: parent
            running: players.state === "loading"
            visible: running
        }
        Label {
            objectName: "playersMessage"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            visible: players.state === "error" || (players.state === "loaded" && players.players.length === 0)
            text: players.state === "error" ? players.errorMessage : qsTr("tNO_PLAYERS")
        }
        ListView {
            id: list
            objectName: "playersList"
            anchors.fill: parent
            visible: players.state === "loaded" && players.players.length > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: players.players
            delegate: ItemDelegate {
                id: row
                required property int index
                required property var modelData
                objectName: "playerRow" + index
                width: list.width
                leftPadding: 16
                rightPadding: 16
                onClicked: Destinations.activate({verb: "push", route: "UserProfileRoute",
                                                  args: {userId: modelData.id}})
                onPressAndHold: {
                    const dialog = blockDialog.createObject(page, {nickname: modelData.nickname || "Unknown",
                                                                   playerId: modelData.id})
                    dialog.open()
                }
                contentItem: Row {
                    spacing: 16
                    UserAvatar {
                        objectName: "playerAvatar"
                        anchors.verticalCenter: parent.verticalCenter
                        address: row.modelData.avatar
                        size: 50
                        hasLevelRing: true
                        levelRingWidth: 2
                        levelRingColor: row.modelData.ringColor
                        levelRingGlow: row.modelData.ringGlow
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.availableWidth - 66
                        Label {
                            objectName: "playerName"
                            width: parent.width
                            elide: Text.ElideRight
                            font.pixelSize: 20
                            text: row.modelData.nickname
                        }
                        Label {
                            objectName: "playerFigures"
                            width: parent.width
                            font.pixelSize: 12
                            color: AppRoot.theme.onSurfaceVariant
                            text: qsTr("tMOSSBITS") + ": " + row.modelData.mossbits + " \n " + qsTr("tPLAYED_GAMES")
                                  + ": " + row.modelData.playedGames
                        }
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    visible: row.index < list.count - 1
                    color: AppRoot.theme.outlineVariant
                }
            }
        }
    }

    Component {
        id: blockDialog
        BlockUserDialog {
            property string playerId
            onConfirmed: function(spam, alsoReport) {
                CommunityActions.blockUser("", "player_profile", playerId, spam, alsoReport)
            }
            onClosed: destroy()
        }
    }
}
