// The card atop the vote that opens the current ranking of all users' votes; each tap reads
// it anew.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

ItemDelegate {
    id: header
    objectName: "featureRankingHeader"

    property string weekKey
    // The page's VotingPageModel, which reads the ranking.
    property QtObject votes: null

    padding: 12
    implicitHeight: texts.implicitHeight + 24
    onClicked: openRanking()

    // Reads the ranking; its dialog opens when the answer comes.
    function openRanking() {
        if (votes)
            votes.loadRanking()
    }

    // Only while the header is there: a page left before the answer opens nothing.
    Connections {
        target: header.votes
        function onRankingLoaded(rows) { Dialogs.open(rankingDialog, header, {rows: rows}) }
    }
    Component {
        id: rankingDialog
        FeatureRankingDialog {}
    }

    background: Rectangle {
        radius: 12
        color: header.Material.theme === Material.Dark ? "#25302a" : "#eef5ee"
        border.color: header.Material.theme === Material.Dark ? "#3d4a3f" : "#cfe3cf"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: header.Material.rippleColor
            visible: header.down
        }
    }
    contentItem: Row {
        spacing: 12
        Label {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 28
            text: "leaderboard"
            color: header.Material.primary
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: header.availableWidth - icon.width - 12
            spacing: 2
            Label {
                width: parent.width
                text: qsTr("tFeatureRanking")
                font.bold: true
                font.pixelSize: 16
            }
            Label {
                objectName: "featureRankingWeek"
                width: parent.width
                text: qsTr("tWEEK") + ": " + header.weekKey
                color: "#757575"
                font.pixelSize: 12
            }
            Label {
                width: parent.width
                text: "Antippen, um aktuelle Priorisierung anzuzeigen"
                color: "#757575"
                font.pixelSize: 11
                wrapMode: Text.Wrap
            }
        }
    }
}
