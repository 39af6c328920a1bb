// The design duel's best results on this device: rank, score, and when and on which field
// size each was played; a wheel while the list is read and a line when there is none yet.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.DesignDuel
import Hortana.Shell

Page {
    id: page
    objectName: "designDuellHighscorePage"

    DesignDuellHighscoreModel {
        id: highscores
        objectName: "designDuellHighscoreModel"
        Component.onCompleted: load()
    }

    header: ToolBar {
        objectName: "designDuellHighscoreAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "designDuellHighscoreBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: "designDuellHighscoreTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 20
            text: qsTr("tDD_LEADERBOARD_TITLE")
        }
    }

    BusyIndicator {
        objectName: "designDuellHighscoreLoading"
        anchors.centerIn: parent
        running: highscores.loading
        visible: highscores.loading
    }

    Label {
        objectName: "designDuellHighscoreEmpty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: !highscores.loading && highscores.entries.length === 0
        color: AppRoot.theme.onSurfaceVariant
        text: qsTr("tDD_LEADERBOARD_EMPTY")
    }

    ListView {
        id: list
        objectName: "designDuellHighscoreList"
        anchors.fill: parent
        visible: !highscores.loading && highscores.entries.length > 0
        clip: true
        model: highscores.entries
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: row
            objectName: "designDuellHighscoreRow_" + modelData.rank
            required property var modelData
            required property int index
            width: ListView.view.width
            height: 76

            Rectangle {
                id: badge
                objectName: "designDuellHighscoreRank_" + row.modelData.rank
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 20
                color: row.modelData.rank === 1 ? "#B8860B" : "#6B4A2B"
                Label {
                    anchors.centerIn: parent
                    color: "white"
                    font.bold: true
                    font.pixelSize: 16
                    text: row.modelData.rank
                }
            }
            Column {
                anchors.left: badge.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Label {
                    objectName: "designDuellHighscoreScore_" + row.modelData.rank
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 24
                    font.bold: true
                    text: row.modelData.score
                }
                Label {
                    objectName: "designDuellHighscoreDetail_" + row.modelData.rank
                    width: parent.width
                    elide: Text.ElideRight
                    color: AppRoot.theme.onSurfaceVariant
                    text: row.modelData.detail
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
