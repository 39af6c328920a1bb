// A stack of cards the top one of which follows the finger: it turns as it moves, shows
// a label of the swipe it would make, flies out past a third of the width (or comes back),
// and the last swiped card can come back on top. The controller decides; this animates.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Discover

Item {
    id: stack
    objectName: "swipeCardStack"

    required property SwipeStackController controller
    property int count: 0
    // Made for each shown card with the property `cardIndex`.
    property Component cardDelegate: null
    // The label a right and a left swipe show.
    property string rightText
    property string leftText
    property color rightColor: "#FFB300"
    property color leftColor: "#E53935"
    property color labelBackground: Material.background

    readonly property int topIndex: controller ? controller.currentIndex : 0
    readonly property real threshold: width / 3
    // -1 left, 1 right, 0 none; the drag's share of the threshold, up to 1.
    readonly property int dragDirection: topCard.x > 0 ? 1 : topCard.x < 0 ? -1 : 0
    readonly property real dragProgress: Math.min(1, Math.max(0, Math.abs(topCard.x) / Math.max(1, threshold)))

    clip: false

    function fly(direction) {
        settle.stop()
        flyOut.to = direction === "right" ? stack.width * 1.5 : -stack.width * 1.5
        flyOut.direction = direction
        flyOut.start()
    }
    function release() {
        if (Math.abs(topCard.x) >= stack.threshold && stack.controller.swipe(topCard.x > 0 ? "right" : "left"))
            return
        settle.start()
    }

    Loader {
        id: below
        anchors.fill: parent
        active: stack.cardDelegate !== null && stack.topIndex + 1 < stack.count
        sourceComponent: stack.cardDelegate
        property int cardIndex: stack.topIndex + 1
        scale: 0.94 + 0.06 * stack.dragProgress
    }

    Item {
        id: topCard
        objectName: "swipeTopCard"
        width: stack.width
        height: stack.height
        rotation: stack.width > 0 ? x / stack.width * 15 : 0

        Loader {
            anchors.fill: parent
            active: stack.cardDelegate !== null && stack.topIndex < stack.count
            sourceComponent: stack.cardDelegate
            property int cardIndex: stack.topIndex
        }

        Rectangle {
            objectName: "swipeLabel"
            anchors.centerIn: parent
            visible: stack.dragDirection !== 0
            opacity: stack.dragProgress
            rotation: stack.dragDirection > 0 ? 11.25 : -11.25
            width: labelText.implicitWidth + 32
            height: labelText.implicitHeight + 16
            radius: 12
            color: stack.labelBackground
            border.width: 2
            border.color: stack.dragDirection > 0 ? stack.rightColor : stack.leftColor
            Label {
                id: labelText
                anchors.centerIn: parent
                text: stack.dragDirection > 0 ? stack.rightText : stack.leftText
                color: parent.border.color
                font.pixelSize: 28
                font.bold: true
            }
        }

        DragHandler {
            id: drag
            objectName: "swipeDrag"
            enabled: stack.topIndex < stack.count && !flyOut.running && !comeBack.running
            onActiveChanged: {
                if (active)
                    stack.controller.setDragging(true)
                else
                    stack.release()
            }
        }
    }

    NumberAnimation {
        id: flyOut
        property string direction
        target: topCard
        property: "x"
        duration: 260
        easing.type: Easing.InQuad
        onFinished: {
            topCard.x = 0
            topCard.y = 0
            stack.controller.completeSwipe(direction)
        }
    }
    ParallelAnimation {
        id: settle
        NumberAnimation { target: topCard; property: "x"; to: 0; duration: 200; easing.type: Easing.OutBack }
        NumberAnimation { target: topCard; property: "y"; to: 0; duration: 200; easing.type: Easing.OutBack }
        onFinished: stack.controller.setDragging(false)
    }
    NumberAnimation {
        id: comeBack
        target: topCard
        property: "x"
        to: 0
        duration: 450
        easing.type: Easing.OutElastic
        easing.amplitude: 1.0
        easing.period: 0.6
        onFinished: stack.controller.completeRewind()
    }

    Connections {
        target: stack.controller
        function onSwipeRequested(direction) { stack.fly(direction) }
        function onRewindRequested(index) {
            topCard.y = 0
            topCard.x = -stack.width * 1.2
            comeBack.start()
        }
    }
}
