// The layer panel's list of drone photos, topmost first: each row dragged by its grip or
// moved with up and down, shown or hidden by its eye, deleted after a question, and opened
// in the drone editor by a tap on its title. A narrow panel keeps only the eye.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Drone

ListView {
    id: list
    objectName: "dronePhotoList"

    property GardenDroneLayers droneLayers: null
    property bool wide: true
    signal openRequested(int index)
    signal visibilityToggled(int layerId)

    readonly property int rowHeight: 56
    readonly property var rows: droneLayers ? droneLayers.panelRows : []

    visible: rows.length > 0
    implicitHeight: visible ? Math.max(56, Math.min(240, rows.length * rowHeight + 24)) : 0
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    model: rows

    Component {
        id: confirmDelete
        ConfirmDeleteDialog {}
    }

    function confirmDelete(row) {
        const dialog = Dialogs.open(confirmDelete, list, {
            title: qsTr("tDELETE_DRONE_PHOTO_TITLE"),
            message: qsTr("tDELETE_DRONE_PHOTO_BODY")
        })
        if (dialog)
            dialog.answered.connect(yes => { if (yes) list.droneLayers.deletePhoto(row.index) })
    }

    delegate: Rectangle {
        id: rowItem
        objectName: modelData.key
        required property var modelData
        required property int index
        readonly property bool shown: modelData.shown === true
        width: ListView.view.width
        height: list.rowHeight
        color: shown ? "white" : "#EEEEEE"
        z: grip.active ? 2 : 0
        // The row follows the pointer while dragged.
        transform: Translate { y: grip.active ? grip.translation.y : 0 }

        Text {
            id: gripIcon
            objectName: "droneGrip"
            x: 2
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            text: "drag_indicator"
            font.family: "Material Icons"
            font.pixelSize: 20
            color: "#757575"
            DragHandler {
                id: grip
                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        return
                    const to = Math.max(0, Math.min(list.count - 1,
                                                    Math.round(rowItem.index + translation.y / list.rowHeight)))
                    if (to !== rowItem.index)
                        list.droneLayers.dropRow(rowItem.index, to > rowItem.index ? to + 1 : to)
                }
            }
        }
        Text {
            id: camera
            anchors.left: gripIcon.right
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "photo_camera"
            font.family: "Material Icons"
            font.pixelSize: 20
            color: rowItem.shown ? "#FF9800" : "#9E9E9E"
        }
        Label {
            objectName: "droneTitle"
            anchors.left: camera.right
            anchors.leftMargin: 8
            anchors.right: buttons.left
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: rowItem.modelData.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: rowItem.shown ? Qt.rgba(0, 0, 0, 0.87) : "#757575"
            TapHandler { onTapped: list.openRequested(rowItem.modelData.index) }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            SmallButton {
                objectName: "droneUp"
                visible: list.wide
                glyph: "arrow_upward"
                enabled: rowItem.index > 0
                onClicked: list.droneLayers.moveRow(rowItem.index, rowItem.index - 1)
            }
            SmallButton {
                objectName: "droneDown"
                visible: list.wide
                glyph: "arrow_downward"
                enabled: rowItem.index < list.count - 1
                onClicked: list.droneLayers.moveRow(rowItem.index, rowItem.index + 1)
            }
            SmallButton {
                objectName: "droneEye"
                // A photo that was never stored has no entry to switch.
                enabled: rowItem.modelData.id > 0
                glyph: rowItem.shown ? "visibility" : "visibility_off"
                Material.foreground: rowItem.shown ? "#4CAF50" : "#9E9E9E"
                onClicked: list.visibilityToggled(rowItem.modelData.id)
            }
            SmallButton {
                objectName: "droneDelete"
                visible: list.wide
                glyph: "delete"
                Material.foreground: "#EF5350"
                onClicked: list.confirmDelete(rowItem.modelData)
            }
        }
    }

    component SmallButton: ToolButton {
        property string glyph
        width: 30
        height: 30
        padding: 0
        topInset: 0
        bottomInset: 0
        text: glyph
        font.family: "Material Icons"
        font.pixelSize: 18
        font.capitalization: Font.MixedCase
    }
}
