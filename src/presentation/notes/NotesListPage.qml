// The garden section's notes: the user's notes without a task, narrowed by what they are
// linked to and a search; a tap opens one, a long press pins it, a swipe towards the start
// deletes it after asking, with an undo while its message shows.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Notes

NoteListFrame {
    id: page
    objectName: "notesListPage"

    listModel: NotesListModel { id: notes; tasks: false }
    titleKey: "tGARDEN_NOTES"
    tabKeys: ["tALL", "tGARDEN", "tGARDEN_PLANT", "tANIMALS"]
    bottomIndex: 2
    onAddRequested: Destinations.activate({verb: "push", route: "NoteEditRoute",
                                           args: {gardenname: notes.defaultGardenName()}})

    function openNote(id) {
        const note = notes.noteArgument(id)
        if (note.id !== undefined)
            Destinations.activate({verb: "push", route: "NoteDetailRoute", args: {note: note}})
    }
    // The dialog hangs on the page, not on the row, and the row goes only once the dialog
    // has closed: a popup whose item goes while it closes leaves its dimmer over the window.
    function confirmDelete(id) {
        const dialog = Dialogs.open(confirmComponent, page, {title: qsTr("tDELETE_NOTE"),
                                                             message: qsTr("tDELETE_NOTE_CONFIRMATION")})
        if (!dialog) {
            notes.renewRow(id)
            return
        }
        let confirmed = false
        dialog.answered.connect(yes => { confirmed = yes })
        // "Cancel", Escape or a click beside the dialog put the row back.
        dialog.closed.connect(() => {
            if (confirmed)
                notes.deleteNote(id)
            else
                notes.renewRow(id)
        })
    }

    Component {
        id: confirmComponent
        ConfirmDeleteDialog { objectName: "deleteNoteDialog" }
    }

    EmptyNotesView {
        anchors.fill: parent
        visible: notes.view === "empty"
        texts: notes.emptyTexts
    }
    ListView {
        id: list
        objectName: "notesList"
        anchors.fill: parent
        visible: notes.view === "list"
        model: notes
        clip: true
        spacing: 6
        topMargin: 4
        bottomMargin: 88
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (verticalOvershoot < -60) notes.refresh()
        delegate: OwnedSwipeDelegate {
            id: row
            objectName: "noteRow_" + noteId
            required property string noteId
            required property var note
            required property var labels
            required property string dateLine
            x: 12
            width: ListView.view.width - 24
            padding: 0
            background: null
            // Only from the end towards the start; swiped fully open it asks before the row goes.
            swipe.right: Rectangle {
                objectName: "noteRowDeleteSide"
                width: row.width / 2
                height: row.height
                anchors.right: parent.right
                radius: 12
                color: row.Material.theme === Material.Dark ? "#8C1D18" : "#F9DEDC"
                Label {
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 26
                    text: "delete"
                    color: row.Material.theme === Material.Dark ? "#F9DEDC" : "#410E0B"
                }
            }
            swipe.onCompleted: page.confirmDelete(row.noteId)
            onClicked: card.opened()
            onPressAndHold: card.openPinSheet()
            contentItem: Rectangle {
                implicitHeight: card.implicitHeight
                radius: 12
                color: row.Material.theme === Material.Dark ? "#2B2930" : "white"
                border.color: Qt.rgba(0, 0, 0, 0.08)
                NoteListItem {
                    id: card
                    width: parent.width
                    interactive: false
                    pressed: row.down
                    note: row.note
                    labels: row.labels
                    dateLine: row.dateLine
                    onOpened: page.openNote(row.noteId)
                    onPinToggled: notes.togglePin(row.noteId)
                }
            }
        }
    }
}
