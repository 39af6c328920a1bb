// The note's photos: those it has, each to mark for deletion and unmark again, the new
// ones picked in this visit, each to remove, and the button that adds one more.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Notes

ColumnLayout {
    id: section
    objectName: "notePhotoSection"

    property NoteEditPageModel model: null
    readonly property bool busy: model ? model.busy : false
    readonly property var existing: model ? model.existingPhotos : []
    readonly property var added: model ? model.newPhotos : []
    readonly property var marked: model ? model.markedPhotos : []
    signal addRequested()

    spacing: 8

    Label {
        text: qsTr("tPHOTOS")
        font.pixelSize: 16
        font.weight: Font.Medium
    }

    // The photos the note has: three to a row, square. A Grid, not a GridLayout: a layout of
    // this Qt may still read a tile a new list has just destroyed when its width changes
    // before its next polish.
    Grid {
        id: grid
        objectName: "existingPhotosGrid"
        visible: section.existing.length > 0
        Layout.fillWidth: true
        // Its own width follows the room it is given, never the other way round.
        Layout.preferredWidth: 0
        Layout.bottomMargin: 4
        columns: 3
        rowSpacing: 8
        columnSpacing: 8
        readonly property real tile: Math.max(0, (width - 2 * columnSpacing) / 3)
        Repeater {
            model: section.existing
            Item {
                id: tile
                required property var modelData
                readonly property bool marked: section.marked.indexOf(modelData.id) >= 0
                objectName: "existingPhoto_" + modelData.id
                // Three equal columns over the whole width, each tile square.
                width: grid.tile
                height: grid.tile
                NotePhotoImage {
                    anchors.fill: parent
                    visible: tile.modelData.hasPath
                    photoId: tile.modelData.hasPath ? tile.modelData.id : ""
                    topLeftRadius: 8
                    topRightRadius: 8
                    bottomLeftRadius: 8
                    bottomRightRadius: 8
                }
                Rectangle {
                    objectName: "existingPhotoError"
                    anchors.fill: parent
                    visible: !tile.modelData.hasPath
                    radius: 8
                    color: "#e0e0e0"
                    Label {
                        anchors.centerIn: parent
                        text: "error"
                        font.family: "Material Icons"
                        font.pixelSize: 30
                        color: Material.color(Material.Red)
                    }
                }
                Rectangle {
                    objectName: "existingPhotoMarkedShade"
                    anchors.fill: parent
                    visible: tile.marked
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.55)
                }
                RoundButton {
                    objectName: tile.marked ? "photoUnmark_" + tile.modelData.id
                                                      : "photoMark_" + tile.modelData.id
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 2
                    width: 34
                    height: 34
                    padding: 0
                    Material.background: tile.marked ? Material.color(Material.Blue) : Qt.rgba(0, 0, 0, 0.55)
                    Material.foreground: "white"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 18
                    text: tile.marked ? "undo" : "delete"
                    onClicked: {
                        if (section.busy)
                            return
                        if (tile.marked)
                            section.model.unmarkPhoto(tile.modelData.id)
                        else
                            section.model.markPhoto(tile.modelData.id)
                    }
                }
            }
        }
    }

    ListView {
        objectName: "newPhotosStrip"
        visible: section.added.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 110
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        model: section.added
        delegate: Item {
            id: preview
            required property int index
            required property string modelData
            objectName: "newPhoto_" + index
            width: 110
            height: 110
            Image {
                id: picture
                anchors.fill: parent
                source: "file://" + preview.modelData
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                layer.enabled: true
            }
            Rectangle {
                anchors.fill: parent
                visible: picture.status === Image.Error
                radius: 8
                color: "#e0e0e0"
                Label {
                    anchors.centerIn: parent
                    text: "error"
                    font.family: "Material Icons"
                    font.pixelSize: 30
                    color: Material.color(Material.Red)
                }
            }
            RoundButton {
                objectName: "newPhotoRemove_" + preview.index
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 2
                width: 30
                height: 30
                padding: 0
                Material.background: Qt.rgba(0, 0, 0, 0.55)
                Material.foreground: "white"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 16
                text: "close"
                onClicked: if (!section.busy) section.model.removeNewPhoto(preview.index)
            }
        }
    }

    RowLayout {
        objectName: "noteProcessingImage"
        visible: section.model && section.model.processingImage
        Layout.alignment: Qt.AlignHCenter
        spacing: 8
        BusyIndicator {
            implicitWidth: 24
            implicitHeight: 24
            running: parent.visible
        }
        Label {
            objectName: "noteProcessingImageText"
            text: qsTr("tPROCESSING_IMAGE")
        }
    }
    Button {
        objectName: "noteAddPhoto"
        visible: !(section.model && section.model.processingImage)
        Layout.alignment: Qt.AlignHCenter
        enabled: !section.busy
        flat: true
        text: (section.existing.length + section.added.length > 0) ? qsTr("tADD_ANOTHER_PHOTO") : qsTr("tADD_PHOTO")
        icon.source: ""
        onClicked: section.addRequested()
    }
}
