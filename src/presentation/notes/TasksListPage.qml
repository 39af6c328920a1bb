// The garden section's tasks: the plants the gardens' season asks to tend, then the user's
// tasks by garden and plant, narrowed by tab and search; a tap opens a task.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Notes

NoteListFrame {
    id: page
    objectName: "tasksListPage"

    listModel: NotesListModel { id: tasks; tasks: true }
    titleKey: "tGARDEN_TASKS"
    tabKeys: ["tALL", "tGARDEN", "tGARDEN_PLANT"]
    bottomIndex: 3
    onAddRequested: Destinations.activate({verb: "push", route: "NoteEditRoute",
                                           args: {gardenname: tasks.defaultGardenName()}})

    function openTask(id) {
        const note = tasks.noteArgument(id)
        if (note.id !== undefined)
            Destinations.activate({verb: "push", route: "NoteDetailRoute", args: {note: note}})
    }

    Flickable {
        id: flick
        objectName: "tasksList"
        anchors.fill: parent
        visible: tasks.view === "list" || tasks.view === "empty"
        contentHeight: column.implicitHeight + 88
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar {}
        onDragEnded: if (verticalOvershoot < -60) tasks.refresh()
        Column {
            id: column
            width: flick.width
            topPadding: 4
            spacing: 8
            SeasonCareTasksSection {
                width: parent.width
                care: tasks.seasonCare
            }
            TaskOverviewByGarden {
                x: 12
                width: parent.width - 24
                visible: tasks.view === "list"
                groups: tasks.taskGroups
                onOpened: id => page.openTask(id)
            }
            Label {
                objectName: "tasksListEmpty"
                visible: tasks.view === "empty"
                width: parent.width
                topPadding: 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("tasks_list_empty")
                font.pixelSize: 20
                color: page.Material.hintTextColor
            }
        }
    }
}
