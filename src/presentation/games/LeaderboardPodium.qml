// The podium of a leaderboard: the first three players over their blocks, the first in the
// middle, the second on the left and the third on the right, each with name, medal, points
// and avatar in the colour ring of their rank.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Games

Item {
    id: podium
    objectName: "leaderboardPodium"
    property var entries: []
    // The window's shortest side, at most 500.
    readonly property real side: {
        const window = Window.window
        return Math.min(window ? Math.min(window.width, window.height) : 500, 500)
    }
    readonly property real area: side - 16
    readonly property var columnLefts: [0.35, 0.0166, 0.6833]
    readonly property var medals: ["🥇", "🥈", "🥉"]

    implicitWidth: side
    implicitHeight: side

    TopThreeCustomPainter {
        objectName: "topThreePainter"
        x: 8
        y: 8
        width: podium.area
        height: podium.area
    }
    Repeater {
        model: Math.min(3, podium.entries.length)
        Column {
            required property int index
            readonly property var entry: podium.entries[index]
            objectName: "podiumColumn" + index
            x: 8 + podium.columnLefts[index] * podium.area
            y: 8 + index * 0.1 * podium.area
            width: 0.3 * podium.area
            spacing: 4
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Label {
                    objectName: "podiumName"
                    width: Math.min(nameMetrics.advanceWidth + 2, 0.3 * podium.area - medal.implicitWidth - 4)
                    TextMetrics { id: nameMetrics; font.pixelSize: 16; font.bold: true; text: entry.nickname }
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 16
                    font.bold: true
                    text: entry.nickname
                }
                Label {
                    id: medal
                    font.pixelSize: 20
                    text: podium.medals[index]
                }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                font.pixelSize: 20
                font.bold: true
                text: entry.points
            }
            UserAvatar {
                objectName: "podiumAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                address: entry.avatarUrl
                size: 0.3 * podium.area
                hasLevelRing: true
                levelRingWidth: 3
                levelRingColor: entry.podiumRingColor
                levelRingGlow: entry.podiumGlow
            }
        }
    }
}
