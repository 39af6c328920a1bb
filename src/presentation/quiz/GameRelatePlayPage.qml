// The relate quiz: a start view, then 60 seconds of questions (the plant's name on a card
// with its hints, two round answer cards below that turn over to the next question), then
// the game-over view with the rounds, the counts, the score and the ways on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDesigns
import Hortana.Quiz
import Hortana.Shell

Page {
    id: page
    objectName: "gameRelatePlayPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    // The turn of the question and answer cards, 0 to 1: edge-on at 0.5, where the next
    // question takes their place.
    property real flip: 0
    readonly property real flipAngle: flip < 0.5 ? flip * Math.PI : flip * Math.PI - Math.PI
    // Once a turn: a pick in the turn's last moment waits for a turn of its own.
    property bool turnDue: false

    RelateGame {
        id: game
        objectName: "relateGame"
        gameMode: page.routeArgs.gameMode || "image"
        onFlipRequested: {
            page.turnDue = true
            flipAnimation.restart()
        }
    }

    NumberAnimation {
        id: flipAnimation
        target: page
        property: "flip"
        from: 0
        to: 1
        duration: 500
    }
    onFlipChanged: {
        if (flip >= 0.5 && turnDue) {
            turnDue = false
            game.turnedEdgeOn()
        }
    }

    header: ToolBar {
        objectName: "relateAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "relateBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            font.pixelSize: 20
            text: "Relate"
        }
    }

    // Turns an item about its horizontal centre line, seen by a near viewer in front of its
    // centre.
    component FlipTransform: Matrix4x4 {
        property Item item
        readonly property real c: Math.cos(page.flipAngle)
        readonly property real s: Math.sin(page.flipAngle)
        readonly property real cx: item ? item.width / 2 : 0
        readonly property real cy: item ? item.height / 2 : 0
        readonly property real depth: 0.0005
        // Moved to the centre line, turned, projected and moved back. The depth the turn
        // gives goes into the projection only: the scene graph cuts away whatever leaves its
        // flat depth range.
        matrix: Qt.matrix4x4(1, 0, 0, cx,
                             0, 1, 0, cy,
                             0, 0, 1, 0,
                             0, 0, 0, 1)
                .times(Qt.matrix4x4(1, 0, 0, 0,
                                    0, c, -s, 0,
                                    0, 0, 0, 0,
                                    0, depth * s, depth * c, 1))
                .times(Qt.matrix4x4(1, 0, 0, -cx,
                                    0, 1, 0, -cy,
                                    0, 0, 1, 0,
                                    0, 0, 0, 1))
    }

    Flickable {
        id: scroller
        objectName: "relateBody"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.y + column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: 0.05 * page.height
            width: Math.min(scroller.width - 32, 900)
            spacing: 0

            // Start view.
            Column {
                width: parent.width
                visible: !game.running && !game.over
                spacing: 16
                Label {
                    objectName: "relateWelcome"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 18
                    text: game.mandala ? qsTr("tRELATEWELCOMEMANDALA") : qsTr("tRELATEWELCOME")
                }
                Button {
                    objectName: "relateStartToHighscore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tTO_HIGHSCORE")
                    onClicked: Destinations.activate({verb: "push", route: "GameRelateScoreRoute"})
                }
                Button {
                    objectName: "relateStart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: game.canStart
                    highlighted: true
                    text: qsTr("tSTART")
                    onClicked: game.start()
                }
                Label {
                    objectName: "relateTooFewPlants"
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
                spacing: 0
                Label {
                    objectName: "relateClock"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 36
                    font.bold: true
                    text: game.secondsLeft
                }
                Label {
                    objectName: "relateScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 24
                    text: qsTr("tSCORE") + " " + game.score
                }
                Item { width: 1; height: 20 }
                Pane {
                    id: questionCard
                    objectName: "relateQuestionCard"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(page.width, 400)
                    height: 120
                    padding: 8
                    Material.elevation: 4
                    transform: FlipTransform { item: questionCard }
                    Column {
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: 6
                        Label {
                            objectName: "relateTargetName"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: 20
                            text: game.question.targetName || ""
                        }
                        Row {
                            objectName: "relateSymbols"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: game.hintVisible && game.mandala
                            height: 70
                            spacing: 4
                            Repeater {
                                model: game.symbols
                                SafeAssetImage {
                                    required property string modelData
                                    objectName: "relateSymbol"
                                    // A picture the app lacks leaves no empty box.
                                    visible: !unavailable
                                    width: 70
                                    height: 70
                                    fit: Image.PreserveAspectFit
                                    path: modelData
                                }
                            }
                        }
                        Label {
                            objectName: "relateTextHint"
                            width: parent.width
                            visible: game.hintVisible && !game.mandala
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: game.textHint
                        }
                    }
                }
                Item { width: 1; height: 20 }
                Row {
                    id: answers
                    objectName: "relateAnswers"
                    readonly property real cell: Math.min(250, (column.width - 8) / 2)
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Repeater {
                        model: game.question.pair || []
                        AnswerCard {
                            required property var modelData
                            required property int index
                            plant: modelData
                            cardIndex: index
                            width: answers.cell
                        }
                    }
                }
            }

            // Game-over view.
            Column {
                width: parent.width
                visible: game.over
                spacing: 4
                Label {
                    objectName: "relateGameOver"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 36
                    font.bold: true
                    text: qsTr("tGAME_OVER")
                }
                Label {
                    objectName: "relateRounds"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 16
                    font.bold: true
                    text: I18n.format(qsTr("tROUNDS_PLAYED"), {}, [game.rounds])
                }
                Label {
                    objectName: "relateRightCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 16
                    font.bold: true
                    text: qsTr("tCORRECT_ANSWERS") + ": " + game.rightCount
                }
                Label {
                    objectName: "relateWrongCount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 16
                    font.bold: true
                    text: qsTr("tWRONG_ANSWERS") + ": " + game.wrongCount
                }
                Label {
                    objectName: "relateFinalScore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 24
                    font.bold: true
                    text: qsTr("tSCORE") + " " + game.score
                }
                Item { width: 1; height: 20 }
                Button {
                    objectName: "relateToHighscore"
                    anchors.horizontalCenter: parent.horizontalCenter
                    flat: true
                    text: qsTr("tTO_HIGHSCORE")
                    onClicked: Destinations.activate({verb: "push", route: "GameRelateScoreRoute"})
                }
                Item { width: 1; height: 12 }
                Button {
                    objectName: "relateRestart"
                    anchors.horizontalCenter: parent.horizontalCenter
                    highlighted: true
                    text: qsTr("tRESTART")
                    onClicked: game.start()
                }
            }
        }
    }

    // A round raised card with an 8 px rim around the plant's mandala or photo; after a
    // pick the rims say which was right, and the picked card carries the points.
    component AnswerCard: Item {
        id: card
        property var plant: ({})
        property int cardIndex: 0
        readonly property bool isTarget: game.question.targetIndex !== undefined && cardIndex === game.question.targetIndex
        readonly property bool isPicked: game.answered && cardIndex === game.pickedIndex
        readonly property color rim: !game.answered ? "transparent"
                                                    : isTarget ? "#90EE90" : isPicked ? "#F44336" : "transparent"
        objectName: "relateAnswer" + cardIndex
        height: width
        transform: FlipTransform { item: card }

        Pane {
            anchors.fill: parent
            padding: 0
            Material.elevation: 4
            background: Rectangle {
                radius: width / 2
                color: card.Material.dialogColor
                border.width: 8
                border.color: card.rim
            }
            Loader {
                anchors.fill: parent
                anchors.margins: 8
                sourceComponent: game.mandala ? mandalaFace : photoFace
            }
        }
        Component {
            id: mandalaFace
            PlantDetailsCircle { plant: card.plant }
        }
        Component {
            id: photoFace
            Item {
                clip: true
                PlantPhotoCardCircle {
                    anchors.centerIn: parent
                    width: parent.width
                    plant: card.plant
                }
            }
        }
        Rectangle {
            objectName: "relatePoints"
            visible: card.isPicked
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: pointsText.implicitWidth + 20
            height: pointsText.implicitHeight + 8
            color: card.rim
            radius: 8
            // Square upper corners: the label hangs from the rim.
            Rectangle {
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            Label {
                id: pointsText
                objectName: "relatePointsLabel"
                anchors.centerIn: parent
                font.pixelSize: 16
                font.bold: true
                text: game.pointsLabel
            }
        }
        // Taps only while the card faces the player.
        MouseArea {
            objectName: "relateAnswerTap"
            anchors.fill: parent
            enabled: Math.abs(page.flipAngle) < 0.1
            cursorShape: Qt.PointingHandCursor
            onClicked: game.answer(card.cardIndex)
        }
    }
}
