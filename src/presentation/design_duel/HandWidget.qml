// The player's hand along the bottom: full trading cards when expanded, compact cards when
// not, in a scrolling row. While enabled, a card pressed for 120 ms can be dragged onto an
// empty cell, carrying its place in the hand.
import QtQuick
import QtQuick.Controls
import Hortana.DesignDuel
import Hortana.PlantDesigns

Rectangle {
    id: hand
    objectName: "designDuellHand"
    property var cards: []
    property bool expanded: false
    property bool dragEnabled: false
    // Where the dragged card is drawn, above the board.
    property Item dragLayer
    property real screenHeight: 800
    signal toggle()

    readonly property real expandedHeight: Math.max(220, Math.min(360, screenHeight * 0.4))
    property int draggedIndex: -1

    height: expanded ? expandedHeight : 90
    Behavior on height { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
    color: "#795548"
    clip: true

    Rectangle { anchors.left: parent.left; anchors.right: parent.right; height: 2; color: "black" }

    Rectangle {
        id: toggleBar
        objectName: "designDuellHandToggle"
        width: 32
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 2
        anchors.bottom: parent.bottom
        color: "#4E342E"
        Label {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 24
            color: "white"
            text: hand.expanded ? "keyboard_arrow_down" : "keyboard_arrow_up"
        }
        TapHandler { onTapped: hand.toggle() }
    }

    Label {
        objectName: "designDuellHandEmpty"
        anchors.centerIn: cardsView
        visible: hand.cards.length === 0
        color: "white"
        text: qsTr("tDD_EMPTY_HAND")
    }

    ListView {
        id: cardsView
        objectName: "designDuellHandCards"
        anchors.fill: parent
        anchors.leftMargin: 36
        anchors.topMargin: 4
        anchors.rightMargin: 4
        anchors.bottomMargin: 14
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: hand.cards
        interactive: hand.draggedIndex < 0
        ScrollBar.horizontal: ScrollBar {
            policy: ScrollBar.AlwaysOn
            height: 6
            contentItem: Rectangle { implicitHeight: 6; radius: 3; color: "#D7CCC8" }
        }

        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            objectName: "designDuellHandCard_" + index
            height: cardsView.height - 12
            width: hand.expanded ? height * 5 / 7 : 140
            opacity: hand.draggedIndex === index ? 0.3 : 1

            Loader {
                anchors.fill: parent
                sourceComponent: hand.expanded ? fullCard : compactCard
                Component {
                    id: fullCard
                    PlantDetailsHortaplayTCGCard { plant: slot.modelData }
                }
                Component {
                    id: compactCard
                    CompactHandCard { plant: slot.modelData }
                }
            }

            MouseArea {
                id: grab
                anchors.fill: parent
                enabled: hand.dragEnabled
                pressAndHoldInterval: 120
                onPressAndHold: function(mouse) {
                    if (!hand.dragEnabled || hand.draggedIndex >= 0 || !hand.dragLayer)
                        return
                    preventStealing = true
                    hand.startDrag(slot.index, slot.modelData,
                                   Qt.point(mouse.x * proxy.width / slot.width, mouse.y * proxy.height / slot.height),
                                   mapToItem(hand.dragLayer, mouse.x, mouse.y))
                }
                onPositionChanged: function(mouse) {
                    if (hand.draggedIndex === slot.index)
                        hand.moveDrag(mapToItem(hand.dragLayer, mouse.x, mouse.y))
                }
                onReleased: { preventStealing = false; hand.endDrag(true) }
                onCanceled: { preventStealing = false; hand.endDrag(false) }
            }
        }
    }

    property point grabbedAt
    function startDrag(index, plant, grabPoint, at) {
        draggedIndex = index
        proxy.handIndex = index
        proxy.plant = plant
        grabbedAt = grabPoint
        moveDrag(at)
        proxy.visible = true
        proxy.Drag.active = true
    }
    function moveDrag(at) {
        proxy.x = at.x - grabbedAt.x
        proxy.y = at.y - grabbedAt.y
    }
    // Dropping may place the card and so remove its slot from the hand: everything after
    // the drop runs here, not in the slot.
    function endDrag(dropIt) {
        if (draggedIndex < 0)
            return
        draggedIndex = -1
        if (dropIt)
            proxy.Drag.drop()
        proxy.Drag.active = false
        proxy.visible = false
    }

    // The card under the finger while it is dragged: 140 wide at 5 : 7, slightly smaller and
    // see-through, held where it was grabbed.
    Item {
        id: proxy
        objectName: "designDuellDraggedCard"
        parent: hand.dragLayer ? hand.dragLayer : hand
        property int handIndex: -1
        property var plant: ({})
        visible: false
        width: 140
        height: 196
        z: 1000
        Drag.keys: ["designDuellHandCard"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        PlantDetailsHortaplayTCGCard {
            anchors.fill: parent
            plant: proxy.plant
            opacity: 0.9
            scale: 0.85
        }
    }
}
