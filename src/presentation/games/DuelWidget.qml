// The duel's two plant cards side by side under the question, the attribute's pictogram over
// both. They slide in for every new question; the first tap picks, reveals the right card
// in green (the wrong pick in red, shaking) and the two values below.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Games
import Hortana.PlantCards

Column {
    id: duel
    objectName: "duelWidget"
    // The question of the page's game (see PlantDuelGame.question).
    property var question: ({})
    // -1 until the player picks.
    property int picked: -1
    readonly property bool revealed: picked >= 0
    readonly property real bandHeight: {
        const window = Window.window
        return window ? Math.min(0.75 * window.width, 0.55 * window.height) : 300
    }
    signal answered(int index)

    spacing: 14

    onQuestionChanged: {
        picked = -1
        slideIn.restart()
    }

    function pick(index) {
        if (picked >= 0)
            return
        picked = index
        answered(index)
        if (index !== question.correctIndex)
            (index === 0 ? leftCard : rightCard).shake()
    }

    Label {
        objectName: "duelQuestionLabel"
        width: duel.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 20
        font.bold: true
        text: qsTr(duel.question.labelKey || "")
    }

    Item {
        objectName: "duelBand"
        width: duel.width
        height: duel.bandHeight
        clip: true
        readonly property real cardWidth: width / 2

        DuelCard {
            id: leftCard
            objectName: "duelCardLeft"
            index: 0
            x: 10 - slideProgress.value * parent.cardWidth
            width: parent.cardWidth
            height: parent.height
        }
        DuelCard {
            id: rightCard
            objectName: "duelCardRight"
            index: 1
            x: parent.cardWidth - 10 + slideProgress.value * parent.cardWidth
            width: parent.cardWidth
            height: parent.height
        }
        IconWithRating {
            objectName: "duelKindIcon"
            anchors.centerIn: parent
            picture: duel.question.kindIcon || ""
            rating: "?"
            tooltipKey: duel.question.kindName || ""
            size: 2 * duel.bandHeight
        }
    }

    Row {
        objectName: "duelValues"
        visible: duel.revealed
        width: duel.width
        Repeater {
            model: 2 // fixed for the layout's life
            Item {
                required property int index
                width: duel.width / 2
                height: valueIcon.implicitHeight
                IconWithRating {
                    id: valueIcon
                    objectName: index === 0 ? "duelLeftValue" : "duelRightValue"
                    anchors.horizontalCenter: parent.horizontalCenter
                    picture: (index === 0 ? duel.question.leftIcon : duel.question.rightIcon) || ""
                    rating: (index === 0 ? duel.question.leftRating : duel.question.rightRating) || ""
                    tooltipKey: duel.question.kindName || ""
                    size: 400
                }
            }
        }
    }

    // 1 → 0 as both cards come in from one card width outside.
    NumberAnimation {
        id: slideIn
        target: slideProgress
        property: "value"
        from: 1
        to: 0
        duration: 500
        easing.type: Easing.OutCubic
    }
    QtObject {
        id: slideProgress
        property real value: 0
    }

    component DuelCard: Item {
        id: card
        property int index
        readonly property var plant: index === 0 ? duel.question.left : duel.question.right
        readonly property bool correct: duel.revealed && index === duel.question.correctIndex
        readonly property bool wrongPick: duel.revealed && index === duel.picked && !correct
        property real shakeValue: 0
        function shake() { shaking.restart() }

        transform: Translate { x: 8 * Math.sin(6 * Math.PI * card.shakeValue) }
        NumberAnimation {
            id: shaking
            target: card
            property: "shakeValue"
            from: 0
            to: 1
            duration: 400
        }

        // The shadow under the card's shape.
        Rectangle {
            anchors.fill: clipped
            anchors.topMargin: 6
            anchors.bottomMargin: -6
            radius: 10
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        DuelClippedCard {
            id: clipped
            anchors.fill: parent
            clipSide: card.index === 0 ? DuelClippedCard.Left : DuelClippedCard.Right
            PlantImageWidget {
                anchors.fill: parent
                plant: card.plant || ({})
            }
            Rectangle {
                objectName: "duelCardOverlay"
                anchors.fill: parent
                color: card.correct ? Qt.rgba(0.3, 0.69, 0.31, 0.55)
                     : card.wrongPick ? Qt.rgba(0.9, 0.22, 0.21, 0.6) : "transparent"
                Behavior on color { ColorAnimation { duration: 300 } }
            }
            Label {
                objectName: "duelCardMark"
                anchors.centerIn: parent
                visible: card.correct || card.wrongPick
                font.family: "Material Icons"
                font.pixelSize: 70
                color: "white"
                text: card.correct ? "check_circle" : "cancel"
                scale: visible ? 1 : 0.3
                Behavior on scale { NumberAnimation { duration: 350 } }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                height: nameLabel.implicitHeight + 8
                radius: 6
                color: Qt.rgba(0, 0, 0, 0.54)
                Label {
                    id: nameLabel
                    objectName: "duelCardName"
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.bold: true
                    color: "white"
                    text: card.plant ? (card.plant.name_common || "") : ""
                }
            }
        }
        containmentMask: clipped
        TapHandler {
            onTapped: duel.pick(card.index)
        }
    }
}
