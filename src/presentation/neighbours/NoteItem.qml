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

    // The whole note (application::noteToVariant).
    property var note: ({})
    readonly property bool isTask: !!note.task
    readonly property string firstPhotoId: note.photos && note.photos.length > 0 ? note.photos[0].id : ""

    width: parent ? parent.width : implicitWidth
    onClicked: Destinations.activate({verb: "push", route: "NoteDetailRoute", args: {note: row.note}})

    contentItem: RowLayout {
        spacing: 12
        Label {
            text: row.isTask ? (row.note.task.is_done ? "check_box" : "check_box_outline_blank") : "sticky_note_2"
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
                text: row.note.note || ""
                visible: text !== ""
                opacity: 0.7
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        NotePhotoImage {
            visible: row.firstPhotoId !== ""
            photoId: row.firstPhotoId
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            topLeftRadius: 6; topRightRadius: 6; bottomLeftRadius: 6; bottomRightRadius: 6
        }
    }
}
