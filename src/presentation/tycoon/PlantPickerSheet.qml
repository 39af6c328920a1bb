// The sheet of the round's pool: up to ten plants picked and confirmed. It opens at 0.85 of
// the height and its handle drags it between 0.4 and 0.95; it cannot be dismissed. When the
// pool is empty (the catalogue could not be read) it says so and offers to leave the game.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Tycoon

Item {
    id: picker
    objectName: "tycoonPickerLayer"
    property TycoonSession session
    property bool opened: false
    property real fraction: 0.85
    readonly property bool empty: session.pool.length === 0
    visible: opened && session.phase === "choosingPlants"

    function open() {
        fraction = 0.85
        opened = true
    }

    // Modal: the map under it takes no taps.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => wheel.accepted = true
    }
    Rectangle {
        anchors.fill: parent
        color: "#52000000"
    }

    Rectangle {
        id: sheet
        objectName: "tycoonPickerSheet"
        // As wide as a bottom sheet of a large window may be.
        width: Math.min(parent.width, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: picker.height * picker.fraction
        color: Material.background
        radius: 18
        // Square lower corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }

        DragHandle {
            id: handle
            anchors.top: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            onMoved: dy => picker.fraction = Math.max(0.4, Math.min(0.95, picker.fraction - dy / picker.height))
        }

        PickerHeader {
            id: header
            anchors.top: handle.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            picked: picker.session.pickedCount
            maximum: picker.session.maxPicks
        }

        Rectangle {
            id: divider
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: AppRoot.theme.outlineVariant
        }

        GridView {
            id: grid
            objectName: "tycoonPickerGrid"
            visible: !picker.empty
            anchors.top: divider.bottom
            anchors.bottom: confirm.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Three a row, 8 apart.
            cellWidth: width / 3
            readonly property real cardWidth: cellWidth - 8
            cellHeight: cardWidth / 0.72 + 8
            model: picker.session.pool
            delegate: PlantCard {
                required property var modelData
                required property int index
                objectName: "tycoonPoolCard" + index
                width: grid.cardWidth
                height: grid.cardWidth / 0.72
                plant: modelData
                onTapped: picker.session.togglePlantChoice(modelData.id)
            }
        }

        Column {
            objectName: "tycoonPickerEmpty"
            visible: picker.empty
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 16
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Material Icons"
                font.pixelSize: 48
                color: AppRoot.theme.onSurfaceVariant
                text: "local_florist"
            }
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("tTYCOON_NO_PLANTS")
            }
            Button {
                objectName: "tycoonLeaveGame"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("tTYCOON_LEAVE_GAME")
                onClicked: Destinations.back()
            }
        }

        Button {
            id: confirm
            objectName: "tycoonConfirmPicks"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 52
            enabled: picker.session.pickedCount > 0
            Material.background: Material.primary
            Material.foreground: "white"
            contentItem: Row {
                spacing: 8
                anchors.centerIn: parent
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: confirm.enabled ? "white" : AppRoot.theme.onSurfaceVariant
                    text: "check"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: confirm.enabled ? "white" : AppRoot.theme.onSurfaceVariant
                    font.weight: Font.DemiBold
                    text: qsTr("tTYCOON_CONFIRM_PICKS")
                }
            }
            onClicked: {
                picker.session.confirmPlantChoices()
                picker.opened = false
            }
        }
    }
}
