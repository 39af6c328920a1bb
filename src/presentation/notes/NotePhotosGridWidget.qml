// A note's photos in three columns of squares, each with its subtitle on a dark band and,
// for the owner, a delete button; a tap on a photo asks for it enlarged.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Grid {
    id: grid
    objectName: "notePhotosGrid"

    // Each {id, path, subtitle}.
    property var photos: []
    property bool mayDelete: false
    property bool busy: false
    signal deleteRequested(var photo)
    signal tapped(var photo)

    columns: 3
    spacing: 12
    readonly property real cell: Math.max(0, (width - 2 * spacing) / 3)

    Repeater {
        model: grid.photos
        Rectangle {
            id: tile
            required property var modelData
            objectName: "notePhotoCell"
            width: grid.cell
            height: grid.cell
            radius: 8
            color: "#e0e0e0"

            NotePhotoImage {
                anchors.fill: parent
                photoId: tile.modelData.id
                topLeftRadius: 8; topRightRadius: 8; bottomLeftRadius: 8; bottomRightRadius: 8
            }
            TapHandler {
                onTapped: grid.tapped(tile.modelData)
            }
            Item {
                objectName: "notePhotoBand"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 36
                clip: true
                // Rounded at the cell's lower corners only: the upper ones lie above the clip.
                Rectangle {
                    y: -8
                    width: parent.width
                    height: parent.height + 8
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.55)
                }
                Label {
                    objectName: "notePhotoSubtitle"
                    anchors.left: parent.left
                    anchors.right: remove.visible ? remove.left : parent.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.modelData.subtitle || ""
                    color: "white"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ToolButton {
                    id: remove
                    objectName: "notePhotoDelete"
                    visible: grid.mayDelete
                    enabled: !grid.busy
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 36
                    implicitHeight: 36
                    text: "delete"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    Material.foreground: "white"
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tDELETE_PHOTO")
                    onClicked: grid.deleteRequested(tile.modelData)
                }
            }
        }
    }
}
