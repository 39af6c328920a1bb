// The notes of a garden as rows separated by dividers; it grows with its rows and leaves
// the scrolling to its page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Neighbours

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
            NoteItem {
                width: parent.width
                note: modelData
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
