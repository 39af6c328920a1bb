// The plant duel: a start view, then 75 seconds of questions with the clock and the score
// above the two cards, then the game-over view with the score, the counts and the ways on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Games
import Hortana.Shell

Page {
    id: page
    objectName: "gamePlantDuelPlayPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    PlantDuelGame {
        id: game
        objectName: "plantDuelGame"
    }

    header: ToolBar {
        objectName: "plantDuelAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "plantDuelBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 20
            text: qsTr("tGAME_PLANT_DUEL")
        }
    }

    Flickable {
        id: scroller
        objectName: "plantDuelBody"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: 16
            width: Math.min(scroller.width - 32, 900)
            spacing: 8

            // Start view.
            Column {
                width: parent.width
                visible: !game.running && !game.over
                spacing: 16
                Label {
                    objectName: "plantDuelWelcome"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 18
                    text: qsTr("tDUELWELCOME")
                }
                Button {
                    objectName: "plantDuelStart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    text: qsTr("tSTART")
                    onClicked: game.start()
                }
            }

            // Running view.
            Column {
                width: parent.width
                visible: game.running
                spacing: 8
                Label {
                    objectName: "plantDuelClock"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 26
                    font.bold: true
                    text: game.secondsLeft
                }
                Label {
                    objectName: "plantDuelScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 20
                    text: qsTr("tSCORE") + " " + game.score
                }
                Item { width: 1; height: 8 }
                DuelWidget {
                    id: duelWidget
                    width: parent.width
                    visible: game.hasQuestion
                    question: game.question
                    onAnswered: index => game.answer(index)
                }
            }

            // Game-over view.
            Column {
                width: parent.width
                visible: game.over
                spacing: 8
                Label {
                    objectName: "plantDuelGameOver"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 28
                    font.bold: true
                    text: qsTr("tGAME_OVER")
                }
                Item { width: 1; height: 4 }
                Label {
                    objectName: "plantDuelFinalScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tSCORE") + ": " + game.score
                }
                Label {
                    objectName: "plantDuelRightCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tCORRECT_ANSWERS") + ": " + game.rightCount
                }
                Label {
                    objectName: "plantDuelWrongCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tWRONG_ANSWERS") + ": " + game.wrongCount
                }
                Item { width: 1; height: 8 }
                Button {
                    objectName: "plantDuelRestart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    text: qsTr("tRESTART")
                    onClicked: game.start()
                }
                Button {
                    objectName: "plantDuelToHighscore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tTO_HIGHSCORE")
                    onClicked: Destinations.activate({verb: "push", route: "GameRelateScoreRoute"})
                }
            }
        }
    }
}
