// The tasks of a garden, as the notes list shows notes.
import QtQuick

GardenNotesWidget {
    objectName: "gardenTasksWidget"
    emptyKey: "tNO_TASKS_YET"
}
