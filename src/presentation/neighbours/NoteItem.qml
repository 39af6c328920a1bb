// Stand-in for one row of a note or task list: title, the start of the text and, for a
// task, whether it is done; a tap opens the note.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

ItemDelegate {
    id: row
    objectName: "noteItem"

    // {id, title, text, done, due, photoId}; "done" only for a task.
    property var note: ({})
    readonly property bool isTask: note.done !== undefined

    width: parent ? parent.width : implicitWidth
    onClicked: Destinations.activate({verb: "push", route: "NoteDetailRoute", args: {note: row.note}})

    contentItem: RowLayout {
        spacing: 12
        Label {
            text: row.isTask ? (row.note.done ? "check_box" : "check_box_outline_blank") : "sticky_note_2"
            font.family: "Material Icons"
            font.pixelSize: 24
            color: row.Material.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "noteItemTitle"
                text: row.note.title || "–"
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                text: row.note.text || ""
                visible: text !== ""
                opacity: 0.7
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        NotePhotoImage {
            visible: (row.note.photoId || "") !== ""
            photoId: row.note.photoId || ""
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            topLeftRadius: 6; topRightRadius: 6; bottomLeftRadius: 6; bottomRightRadius: 6
        }
    }
}
