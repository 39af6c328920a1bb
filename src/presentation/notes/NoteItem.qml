// The card of one note or task on the garden page: title with its kind and pin, the photos,
// the start of the text, a task's due day and when it was made and changed. A tap opens the
// note; a tap on a photo opens the gallery there.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Notes

ItemDelegate {
    id: card
    objectName: "noteItem"

    // The whole note (application::noteToVariant).
    property var note: ({})
    readonly property color faint: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.6)

    NoteItemModel {
        id: item
        note: card.note || ({})
    }

    function openGallery(index) {
        Destinations.activate({verb: "push", route: "GalleryRoute",
                               args: {imageUrls: item.photoPaths, initialIndex: index}})
    }

    width: parent ? parent.width : implicitWidth
    padding: 12
    background: Rectangle {
        radius: 12
        color: card.hovered ? Qt.rgba(card.Material.foreground.r, card.Material.foreground.g,
                                      card.Material.foreground.b, 0.05) : "transparent"
    }
    onClicked: Destinations.activate({verb: "push", route: "NoteDetailRoute", args: {note: card.note}})

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Label {
                objectName: "noteItemTitle"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: item.title
                font.pixelSize: 16
                font.weight: Font.DemiBold
                font.strikeout: item.done
                opacity: item.done ? 0.5 : 1
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "noteItemKind"
                Layout.alignment: Qt.AlignTop
                text: item.kind === "taskDone" ? "check_circle_outline"
                    : item.kind === "taskOpen" ? "radio_button_unchecked"
                    : item.kind === "photos" ? "image" : "notes"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: item.kind === "taskDone" ? Qt.rgba(card.Material.primary.r, card.Material.primary.g,
                                                          card.Material.primary.b, 0.7)
                     : item.kind === "taskOpen" ? card.Material.accent
                     : item.kind === "photos" ? card.Material.color(Material.Teal) : card.faint
            }
            Label {
                objectName: "noteItemPin"
                Layout.alignment: Qt.AlignTop
                text: "push_pin"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: item.pinned ? card.Material.primary : card.faint
                opacity: item.pinned ? 1 : 0.6
                // Takes the tap, so that it neither opens the note nor changes the pin.
                MouseArea {
                    objectName: "noteItemPinArea"
                    anchors.fill: parent
                    anchors.margins: -6
                }
            }
        }
        // One photo across the width, two side by side, three or more in a grid of squares.
        // A Grid, not a GridLayout: a layout of this Qt may still read a photo a new list has
        // just destroyed when its width changes before its next polish.
        Grid {
            id: photoGrid
            objectName: "noteItemPhotos"
            visible: item.photoIds.length > 0
            Layout.fillWidth: true
            // Its own width follows the room it is given, never the other way round.
            Layout.preferredWidth: 0
            columns: Math.max(1, Math.min(3, item.photoIds.length))
            columnSpacing: 8
            rowSpacing: 8
            readonly property real tile: Math.max(0, (width - (columns - 1) * columnSpacing) / columns)
            Repeater {
                model: item.photoIds
                NotePhotoImage {
                    required property string modelData
                    required property int index
                    objectName: "noteItemPhoto"
                    photoId: modelData
                    width: photoGrid.tile
                    height: item.photoIds.length >= 3 ? width : 160
                    topLeftRadius: 8; topRightRadius: 8; bottomLeftRadius: 8; bottomRightRadius: 8
                    MouseArea {
                        anchors.fill: parent
                        onClicked: card.openGallery(parent.index)
                    }
                }
            }
        }
        Label {
            objectName: "noteItemPreview"
            visible: text !== ""
            Layout.fillWidth: true
            text: item.preview
            font.pixelSize: 14
            font.strikeout: item.done
            opacity: item.done ? 0.5 : 1
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "noteItemDue"
            visible: text !== ""
            Layout.fillWidth: true
            text: item.dueLine
            font.pixelSize: 12
            font.italic: true
            color: card.faint
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label {
                objectName: "noteItemCreated"
                Layout.fillWidth: true
                text: item.createdLine
                font.pixelSize: 12
                color: card.faint
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "noteItemEdited"
                visible: text !== ""
                text: item.editedLine
                font.pixelSize: 12
                color: card.faint
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                Layout.maximumWidth: parent.width / 2
            }
        }
    }
}
