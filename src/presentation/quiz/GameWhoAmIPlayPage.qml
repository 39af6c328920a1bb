// The who-am-I quiz in card or text mode: a start view, then 90 seconds of hidden plants (the
// plant card or the text hints) with up to three names to pick from, then the game-over view
// with the score, the counts and the ways on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Quiz
import Hortana.Shell

Page {
    id: page
    objectName: "gameWhoAmIPlayPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    // Paces the change to the next question after a pick: the next one comes at 0.9, once a
    // run, so a pick in the run's last tenth waits for its own run.
    property real nextQuestion: 0
    property bool nextQuestionDue: false

    WhoAmIGame {
        id: game
        objectName: "whoAmIGame"
        gameMode: page.routeArgs.gameMode || "text"
        onNextQuestionRequested: {
            page.nextQuestionDue = true
            nextAnimation.restart()
        }
        onQuestionChanged: questionView.show(game.hiddenPlantId)
        onRunningChanged: if (!running) questionView.show(0)
    }

    NumberAnimation {
        id: nextAnimation
        target: page
        property: "nextQuestion"
        from: 0
        to: 1
        duration: 900
    }
    onNextQuestionChanged: {
        if (nextQuestion >= 0.9 && nextQuestionDue) {
            nextQuestionDue = false
            game.nextQuestionReached()
        }
    }

    header: ToolBar {
        objectName: "whoAmIAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "whoAmIBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 20
            text: game.cardMode ? qsTr("tGAMEWHOAMITCG") : qsTr("tGAMEWHOAMITEXT")
        }
    }

    Flickable {
        id: scroller
        objectName: "whoAmIBody"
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
            width: Math.min(scroller.width - 32, 700)
            spacing: 12

            // Start view.
            Column {
                width: parent.width
                visible: !game.running && !game.over
                spacing: 16
                Label {
                    objectName: "whoAmIWelcome"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 18
                    text: game.cardMode ? qsTr("tWHOAMIWELCOMETCG") : qsTr("tWHOAMIWELCOMETEXT")
                }
                Button {
                    objectName: "whoAmIStartToHighscore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tTO_HIGHSCORE")
                    onClicked: Destinations.activate({verb: "push", route: "GameRelateScoreRoute"})
                }
                Button {
                    objectName: "whoAmIStart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: game.canStart
                    highlighted: true
                    text: qsTr("tSTART")
                    onClicked: game.start()
                }
                Label {
                    objectName: "whoAmITooFewPlants"
                    width: parent.width
                    visible: !game.canStart
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: Material.hintTextColor
                    text: qsTr("tQUIZ_TOO_FEW_PLANTS")
                }
            }

            // Running view.
            Column {
                width: parent.width
                visible: game.running
                spacing: 12
                Label {
                    objectName: "whoAmIClock"
                    readonly property bool last: game.secondsLeft <= 5
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 40
                    font.bold: true
                    color: last ? "#F44336" : Material.foreground
                    opacity: last ? 1 : 0.5
                    Behavior on opacity { NumberAnimation { duration: 300 } }
                    text: game.secondsLeft
                }
                Label {
                    objectName: "whoAmIScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 20
                    text: qsTr("tSCORE") + " " + game.score
                }
                // The question view of the hidden plant: a new plant gets a new view, the same
                // plant again keeps the one it has.
                Loader {
                    id: questionView
                    objectName: "whoAmIQuestionView"
                    property real shownId: 0
                    width: parent.width
                    function show(plantId) {
                        if (plantId === shownId)
                            return
                        sourceComponent = null
                        shownId = plantId
                        if (plantId !== 0)
                            sourceComponent = game.cardMode ? cardView : hintView
                    }
                }
                Grid {
                    id: optionsGrid
                    objectName: "whoAmIOptions"
                    readonly property real cellWidth: (width - columnSpacing) / 2
                    width: parent.width
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8
                    Repeater {
                        model: game.options
                        Button {
                            id: option
                            required property var modelData
                            required property int index
                            readonly property bool correct: index === game.correctIndex
                            readonly property bool wrongPick: index === game.chosenIndex && !correct
                            objectName: "whoAmIOption" + index
                            width: optionsGrid.cellWidth
                            height: width / 3.5
                            enabled: !game.answerLocked
                            onClicked: game.answer(index)
                            background: Rectangle {
                                radius: 6
                                color: !game.answerLocked ? option.Material.dialogColor
                                                          : option.correct ? "#43A047"
                                                                           : option.wrongPick ? "#E53935" : option.Material.dialogColor
                                border.width: 1
                                border.color: AppRoot.theme.outlineVariant
                            }
                            contentItem: Label {
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: game.answerLocked && (option.correct || option.wrongPick) ? "white" : Material.foreground
                                text: option.modelData.name_common || ""
                            }
                        }
                    }
                }
            }

            // Game-over view.
            Column {
                width: parent.width
                visible: game.over
                spacing: 8
                Label {
                    objectName: "whoAmIGameOver"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 32
                    font.bold: true
                    text: qsTr("tGAME_OVER")
                }
                Label {
                    objectName: "whoAmIFinalScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tSCORE") + ": " + game.score
                }
                Label {
                    objectName: "whoAmIRightCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tCORRECT_ANSWERS") + ": " + game.rightCount
                }
                Label {
                    objectName: "whoAmIWrongCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("tWRONG_ANSWERS") + ": " + game.wrongCount
                }
                Item { width: 1; height: 8 }
                Button {
                    objectName: "whoAmIToHighscore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tTO_HIGHSCORE")
                    onClicked: Destinations.activate({verb: "push", route: "GameRelateScoreRoute"})
                }
                Button {
                    objectName: "whoAmIRestart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    text: qsTr("tRESTART")
                    onClicked: game.start()
                }
            }
        }
    }

    Component {
        id: cardView
        Item {
            readonly property real side: Math.min(400, column.width)
            // The card's sun reaches a fifth of it above its top edge: room for it below the
            // score line.
            height: 1.2 * side
            PlantSquareGameCard {
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.side
                height: width
                plant: game.hiddenPlant
                onUnlock: (segmentKey, cost) => game.spend(cost)
            }
        }
    }
    Component {
        id: hintView
        WhoAmIInfoTextWidget {
            plant: game.hiddenPlant
            availableHeight: page.height
        }
    }
}
