// The round's picks in their order on a card. A pick not yet placed is chosen by a tap,
// or carried to the map after a press of half a second; a placed one stands faded. A pick
// the round's pool no longer holds leaves an empty slot.
import QtQuick
import QtQuick.Controls
import Hortana.Shell
import Hortana.Tycoon

Rectangle {
    id: sidebar
    property TycoonSession session
    property bool vertical: true
    property Item dragLayer
    property Item marker
    radius: 14
    color: AppRoot.theme.dark ? "#E0303030" : "#E8FFFFFF"
    border.color: "#22000000"

    ListView {
        id: list
        objectName: "tycoonPicks"
        anchors.fill: parent
        anchors.margins: 6
        clip: true
        spacing: 6
        orientation: sidebar.vertical ? ListView.Vertical : ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        model: sidebar.session.picks
        delegate: Item {
            id: slot
            required property var modelData
            width: sidebar.vertical ? list.width : 64
            height: 64

            PlantSidebarCard {
                id: card
                objectName: "tycoonPick" + slot.modelData.index
                anchors.horizontalCenter: parent.horizontalCenter
                pick: slot.modelData
                opacity: slot.modelData.placed ? 0.4 : carry.dragging ? 0.3 : 1

                MouseArea {
                    id: carry
                    objectName: "tycoonPickTouch" + slot.modelData.index
                    anchors.fill: parent
                    enabled: !slot.modelData.placed && !slot.modelData.empty
                    pressAndHoldInterval: 500
                    property bool dragging: false

                    function carryTo(mouse) {
                        const at = mapToItem(sidebar.dragLayer, mouse.x, mouse.y)
                        sidebar.marker.x = at.x - sidebar.marker.width / 2
                        sidebar.marker.y = at.y - sidebar.marker.height / 2
                    }
                    function endCarry(dropped) {
                        if (!dragging)
                            return
                        dragging = false
                        preventStealing = false
                        // The drop may rebuild the list and this card with it: only locals after it.
                        const carried = sidebar.marker
                        if (dropped)
                            carried.Drag.drop()
                        carried.Drag.active = false
                        carried.visible = false
                    }

                    onClicked: sidebar.session.selectPlantToPlace(slot.modelData.index)
                    onPressAndHold: mouse => {
                        preventStealing = true
                        dragging = true
                        sidebar.session.selectPlantToPlace(slot.modelData.index)
                        sidebar.marker.imageUrl = slot.modelData.imageUrl || ""
                        sidebar.marker.pickIndex = slot.modelData.index
                        carryTo(mouse)
                        sidebar.marker.visible = true
                        sidebar.marker.Drag.active = true
                    }
                    onPositionChanged: mouse => {
                        if (dragging)
                            carryTo(mouse)
                    }
                    onReleased: endCarry(true)
                    onCanceled: endCarry(false)
                }
            }
        }
    }
}
