// The games hub: one tile a game with its badge, title and description. An open tile starts
// its game above the hub; a locked one shows a lock and how long, or how many Mossbits,
// it still needs. Without a signed-in user the page stays empty.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Games
import Hortana.Help
import Hortana.Shell

ResponsiveMainScaffold {
    id: page
    objectName: "gamePage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("GameRoute")

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarGames { selectedIndex: 1 } }

    GameHubModel {
        id: hub
        objectName: "gameHubModel"
        onUnavailable: messageKey => SnackBars.show(qsTr(messageKey), "info", 3000)
    }

    appBar: ToolBar {
        objectName: "gameAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "gameBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "gameTitle"
            readonly property real side: Math.max(64, actions.width + 16)
            readonly property bool centredOnBar: implicitWidth <= parent.width - 2 * side
            x: centredOnBar ? (parent.width - width) / 2 : 64
            anchors.verticalCenter: parent.verticalCenter
            width: centredOnBar ? implicitWidth : Math.max(0, parent.width - 64 - side)
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tLET_S_PLAY")
            font.pixelSize: 25
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            MessageActionIcon { anchors.verticalCenter: parent.verticalCenter }
        }
    }

    body: Item {
        ListView {
            id: tiles
            objectName: "gameTiles"
            anchors.fill: parent
            visible: hub.hasUser
            clip: true
            topMargin: 16
            bottomMargin: 16
            spacing: 12
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            model: hub.tiles
            delegate: GameTile {
                required property var modelData
                x: (tiles.width - width) / 2
                width: Math.min(tiles.width - 32, 760)
                game: modelData
            }
        }
        // The first visit's tour of the games, over the content.
        HelpOverlayWrapper { tour: "game" }
    }

    component GameTile: ItemDelegate {
        id: tile
        property var game: ({})
        readonly property bool unlocked: game.unlocked === true
        objectName: "gameTile_" + (game.key || "")
        padding: 16
        // The layer's lock and countdown fit on a locked tile.
        implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                                 unlocked ? 0 : lockColumn.implicitHeight + 24)
        // A locked tile takes no taps; its layer says why.
        enabled: unlocked
        Accessible.name: qsTr(game.titleKey || "")
        onClicked: hub.open(game.key)
        background: Rectangle {
            radius: 12
            color: tile.hovered ? AppRoot.theme.softAccent : tile.Material.dialogColor
            border.width: 1
            border.color: AppRoot.theme.outlineVariant
        }
        contentItem: ColumnLayout {
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                GameModeBadge {
                    mode: tile.game.key || ""
                    color: AppRoot.theme.strongAccent
                }
                Label {
                    objectName: "gameTileTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    font.pixelSize: 18
                    font.bold: true
                    text: qsTr(tile.game.titleKey || "")
                }
            }
            Label {
                objectName: "gameTileDescription"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: AppRoot.theme.onSurfaceVariant
                text: qsTr(tile.game.descriptionKey || "")
            }
        }
        Rectangle {
            objectName: "gameTileLock"
            anchors.fill: parent
            visible: !tile.unlocked
            radius: 12
            color: Qt.rgba(0, 0, 0, 0.55)
            Column {
                id: lockColumn
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 32
                    color: "white"
                    text: "lock"
                }
                Label {
                    objectName: "gameTileCountdown"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.bold: true
                    color: "white"
                    // Apart from the title and description the layer covers.
                    style: Text.Outline
                    styleColor: Qt.rgba(0, 0, 0, 0.6)
                    text: I18n.format(qsTr(tile.game.countdownKey || ""), {}, tile.game.countdownArgs || [])
                }
            }
        }
    }
}
