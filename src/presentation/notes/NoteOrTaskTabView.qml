// A garden plant's notes, or its tasks, on its page: a button that starts a note for the
// plant, then a card per note with a plain preview of its text, a copy button and its date
// (a task's due day, red while overdue; a done one grey and struck through).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Notes

Column {
    id: view
    objectName: showTasks ? "gardenPlantTasksTab" : "gardenPlantNotesTab"

    property var gardenId: 0
    property string gardenName
    property var gardenPlantId: 0
    property string latinName
    property string variant
    property bool showTasks: false

    readonly property color errorColor: Material.color(Material.Red)

    padding: 16
    spacing: 12

    GardenPlantNotesModel {
        id: notes
        gardenId: view.gardenId
        gardenPlantId: view.gardenPlantId
        tasks: view.showTasks
    }

    BusyIndicator {
        objectName: "gardenPlantNotesLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: notes.loading
        running: visible
    }
    Label {
        objectName: "gardenPlantNotesNone"
        visible: !notes.loading && notes.entries.length === 0
        width: view.width - 2 * view.padding
        wrapMode: Text.Wrap
        text: view.showTasks ? qsTr("tNO_TASKS_YET") : qsTr("tNO_NOTES_YET")
    }
    Button {
        objectName: view.showTasks ? "gardenPlantAddTask" : "gardenPlantAddNote"
        visible: !notes.loading
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: true
        font.capitalization: Font.MixedCase
        text: qsTr("tADD_NOTE")
        contentItem: Row {
            spacing: 8
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: "note_add"
                color: "white"
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("tADD_NOTE")
                color: "white"
            }
        }
        onClicked: {
            const args = {gardenname: view.gardenName, gpnamelatin: view.latinName, gpnamevariant: view.variant}
            if (view.gardenId !== undefined && view.gardenId !== null && String(view.gardenId) !== "")
                args.initialGardenId = String(view.gardenId)
            if (view.gardenPlantId !== undefined && view.gardenPlantId !== null && String(view.gardenPlantId) !== "")
                args.initialGardenPlantId = Number(view.gardenPlantId)
            Destinations.activate({verb: "push", route: "NoteEditRoute", args: args})
        }
    }
    Repeater {
        model: notes.loading ? [] : notes.entries
        Pane {
            id: card
            objectName: "gardenPlantNoteCard_" + modelData.id
            required property var modelData
            width: view.width - 2 * view.padding
            Material.elevation: 2
            padding: 12
            TapHandler {
                onTapped: Destinations.activate({verb: "push", route: "NoteDetailRoute",
                                                 args: {note: notes.noteArgument(card.modelData.id)}})
            }
            Column {
                width: parent.width
                spacing: 4
                Row {
                    width: parent.width
                    spacing: 8
                    Label {
                        visible: view.showTasks
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Material Icons"
                        font.pixelSize: 20
                        text: card.modelData.done ? "check_circle" : "radio_button_unchecked"
                        color: card.modelData.done ? "#43A047" : "grey"
                    }
                    Label {
                        objectName: "gardenPlantNoteTitle"
                        width: parent.width - (view.showTasks ? 28 : 0)
                        text: card.modelData.title
                        font.weight: Font.Bold
                        font.strikeout: view.showTasks && card.modelData.done
                        color: !view.showTasks ? card.Material.foreground
                               : card.modelData.done ? "grey"
                               : card.modelData.overdue ? view.errorColor : card.Material.foreground
                        elide: Text.ElideRight
                    }
                }
                Label {
                    objectName: "gardenPlantNotePreview"
                    visible: card.modelData.preview !== ""
                    width: parent.width
                    text: card.modelData.preview
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 6
                    elide: Text.ElideRight
                }
                Item {
                    width: parent.width
                    height: copyButton.height
                    Button {
                        id: copyButton
                        objectName: "gardenPlantNoteCopy"
                        anchors.right: parent.right
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: qsTr("tCOPY")
                        onClicked: notes.copy(card.modelData.id)
                        contentItem: Row {
                            spacing: 4
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                font.family: "Material Icons"
                                font.pixelSize: 16
                                text: "content_copy"
                                color: copyButton.Material.accent
                            }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: copyButton.text
                                color: copyButton.Material.accent
                            }
                        }
                    }
                }
                Label {
                    objectName: "gardenPlantNoteDate"
                    width: parent.width
                    elide: Text.ElideRight
                    visible: text !== ""
                    text: view.showTasks ? (card.modelData.dueLine || "") : card.modelData.createdLine
                    font.pixelSize: 12
                    font.italic: !view.showTasks
                    color: view.showTasks && card.modelData.overdue ? view.errorColor : card.Material.foreground
                }
            }
        }
    }
}
