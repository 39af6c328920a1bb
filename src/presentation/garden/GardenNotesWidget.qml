// The notes of a garden as rows separated by dividers; it grows with its rows and leaves
// the scrolling to its page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Garden

Column {
    id: list
    objectName: "gardenNotesWidget"

    property var notes: []
    property string emptyKey: "tNO_NOTES_YET"

    Label {
        objectName: "gardenNotesEmpty"
        visible: list.notes.length === 0
        width: list.width
        padding: 16
        text: qsTr(list.emptyKey)
        color: "grey"
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Repeater {
        model: list.notes
        Column {
            width: list.width
            // The card lives in the notes feature, which itself builds on the garden pages.
            Loader {
                width: parent.width
                source: ComponentSlots.url("Notes", "NoteItem")
                onLoaded: item.note = Qt.binding(() => modelData)
            }
            Item {
                visible: index < list.notes.length - 1
                width: parent.width
                height: 16
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 1
                    color: list.Material.dividerColor
                }
            }
        }
    }
}
