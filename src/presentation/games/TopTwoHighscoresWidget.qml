// This week's two best players for the home page, reloaded whenever the connection comes
// back while it shows; without a score yet, an invitation into the games hub.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Games

Item {
    id: widget
    objectName: "topTwoHighscores"
    readonly property var entries: board.weekly.slice(0, 2)
    readonly property var medals: ["🥇", "🥈"]
    implicitHeight: !asked || board.weeklyPending ? 48 : entries.length === 0 ? empty.implicitHeight + 8 : rows.implicitHeight

    // Asked for only once it shows: a home page lays out one of two places for it.
    property bool asked: false
    function askOnceShown() {
        if (visible && !asked) {
            asked = true
            board.loadWeekly()
        }
    }
    onVisibleChanged: askOnceShown()
    Component.onCompleted: askOnceShown()

    LeaderboardModel {
        id: board
        objectName: "topTwoLeaderboard"
    }
    RefreshOnReconnect {
        enabled: widget.visible
        onReconnected: board.loadWeekly()
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: board.weeklyPending
        visible: running
    }
    ItemDelegate {
        id: empty
        objectName: "topTwoBeFirst"
        anchors.centerIn: parent
        visible: !board.weeklyPending && widget.entries.length === 0
        background: Rectangle { radius: 8; color: empty.hovered ? AppRoot.theme.softAccent : "transparent" }
        contentItem: Label {
            font.pixelSize: 15
            font.weight: Font.DemiBold
            font.underline: true
            color: empty.Material.primary
            text: qsTr("tNO_HIGHSCORE_BE_FIRST")
        }
        onClicked: Destinations.activate({verb: "replaceAll", route: "GameRoute"})
    }
    Column {
        id: rows
        width: parent.width
        visible: !board.weeklyPending && widget.entries.length > 0
        spacing: 6
        Repeater {
            model: widget.entries
            RowLayout {
                required property int index
                required property var modelData
                objectName: "topTwoRow" + index
                width: rows.width
                spacing: 0
                Label { font.pixelSize: 32; text: widget.medals[index] }
                Item { Layout.preferredWidth: 8 }
                UserAvatar {
                    address: modelData.avatarUrl
                    size: 40
                    hasLevelRing: true
                    levelRingWidth: 2.5
                    levelRingColor: modelData.ringColor
                    levelRingGlow: modelData.ringGlow
                }
                Item { Layout.preferredWidth: 12 }
                Label {
                    objectName: "topTwoName"
                    Layout.preferredWidth: 120
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 16
                    font.bold: true
                    text: modelData.nickname + (modelData.rankEmoji ? " " + modelData.rankEmoji : "")
                }
                Item { Layout.preferredWidth: 12 }
                Column {
                    Label { font.pixelSize: 18; font.bold: true; text: modelData.points }
                    Label { text: qsTr("tSCORE") }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }
}
