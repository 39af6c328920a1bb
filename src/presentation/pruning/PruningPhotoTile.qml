// A photo check of a coach step as a card: its question, the photo 160 high (a broken picture
// for a file that cannot be shown), and take or retake, and remove.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Shell

Pane {
    id: tile
    property var check: ({})
    property string photoPath
    property bool busy: false
    readonly property bool hasPhoto: photoPath !== ""
    signal captureWanted()
    signal removeWanted()

    Material.elevation: 1
    padding: 12

    ColumnLayout {
        width: parent.width
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Label {
                Layout.fillWidth: true
                text: tile.check.labelKey ? qsTr(tile.check.labelKey) : ""
                font.weight: Font.Medium
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "pruningPhotoTileDone"
                visible: tile.hasPhoto
                text: "check_circle"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: tile.Material.primary
            }
        }
        Rectangle {
            visible: tile.hasPhoto
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            radius: 8
            color: "#EEEEEE"
            clip: true
            Image {
                id: picture
                objectName: "pruningPhotoTileImage"
                anchors.fill: parent
                source: tile.hasPhoto ? "file:" + tile.photoPath : ""
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Math.max(1, Math.round(width * 2))
                asynchronous: true
            }
            Label {
                objectName: "pruningPhotoTileBroken"
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                text: "broken_image"
                font.family: "Material Icons"
                font.pixelSize: 40
                color: "#9E9E9E"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            PruningIconButton {
                objectName: "pruningPhotoTileCapture"
                iconName: tile.hasPhoto ? "refresh" : "photo_camera"
                text: tile.hasPhoto ? qsTr("tPRUNE_PHOTO_RETAKE") : qsTr("tPRUNE_PHOTO_TAKE")
                enabled: !tile.busy
                onClicked: tile.captureWanted()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "pruningPhotoTileRemove"
                visible: tile.hasPhoto
                text: "delete"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                Material.foreground: AppRoot.theme ? AppRoot.theme.error : "#BA1A1A"
                ToolTip.text: qsTr("tREMOVE")
                ToolTip.visible: hovered
                onClicked: tile.removeWanted()
            }
        }
    }
}
