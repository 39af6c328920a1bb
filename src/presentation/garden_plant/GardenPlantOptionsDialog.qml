// The actions of a garden plant's page: the pruning coach, changing the planting,
// notes and reminders, and deleting the plant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenPlant

Dialog {
    id: dialog
    objectName: "gardenPlantOptionsDialog"

    property GardenPlantHandle plant: null
    // Gets the changed plant when the planting was changed, else nothing.
    property var done: null
    // Starts the page's photo of the plant; the dialog is closed by then.
    property var takePhoto: null
    property var savedPlant: null

    title: qsTr("tPLANT_OPTIONS")
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    onClosed: if (dialog.done) dialog.done(dialog.savedPlant)

    function push(route, args) {
        Destinations.activate({verb: "push", route: route, args: args || {}})
    }
    // A note of the plant, or with `asTask` a reminder (a task with its date).
    function openNoteEditor(asTask) {
        push("NoteEditRoute", {gardenname: plant.gardenName, initialGardenId: String(plant.gardenId),
                               initialGardenPlantId: plant.gardenPlantId, gpnamelatin: plant.latinName,
                               gpnamevariant: plant.variant, forceTask: asTask === true})
    }

    component OptionRow: ItemDelegate {
        id: row
        property string iconName
        property string subtitle
        property color colour: Material.foreground
        property bool strong: false
        width: parent ? parent.width : 300
        contentItem: RowLayout {
            spacing: 16
            Label {
                text: row.iconName
                font.family: "Material Icons"
                font.pixelSize: 24
                color: row.colour
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: row.text
                    color: row.colour
                    font.weight: row.strong ? Font.DemiBold : Font.Normal
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: row.objectName + "Subtitle"
                    Layout.fillWidth: true
                    visible: row.subtitle !== ""
                    text: row.subtitle
                    font.pixelSize: 12
                    color: "grey"
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    Column {
        width: parent.width
        OptionRow {
            objectName: "optionPruningCoach"
            visible: dialog.plant !== null && dialog.plant.coachKind !== "none"
            iconName: "eco"
            text: qsTr("tPRUNE_START_COACH")
            subtitle: dialog.plant && dialog.plant.coachHintKey !== "" ? qsTr(dialog.plant.coachHintKey) : ""
            colour: Material.primary
            strong: true
            onClicked: {
                const id = dialog.plant.gardenPlantId
                const mode = dialog.plant.pruningMode
                dialog.close()
                dialog.push("PruningCoachRoute", {gardenPlantId: id, mode: mode})
            }
        }
        OptionRow {
            objectName: "optionAlterPlantation"
            iconName: "edit"
            text: qsTr("tALTERPLANTATION")
            onClicked: PlantDetailsModal.openAddPlantDetailsModalGuarded(dialog.contentItem, {
                alterExistingPlant: true, plant: dialog.plant, existingPlant: dialog.plant, showQuestionText: false
            }, edited => {
                if (!edited)
                    return
                dialog.savedPlant = edited
                dialog.close()
            })
        }
        OptionRow {
            objectName: "optionTakePhoto"
            iconName: "photo_camera"
            text: qsTr("tTAKE_A_PHOTO")
            onClicked: {
                const start = dialog.takePhoto
                dialog.close()
                if (start)
                    start()
            }
        }
        OptionRow {
            objectName: "optionAddNote"
            iconName: "note_add"
            text: qsTr("tADD_NOTE")
            onClicked: dialog.openNoteEditor()
        }
        OptionRow {
            objectName: "optionSetReminder"
            iconName: "alarm"
            text: qsTr("tSET_REMINDER")
            onClicked: dialog.openNoteEditor(true)
        }
        OptionRow {
            objectName: "optionDeletePlant"
            iconName: "delete"
            text: qsTr("tDELETE_PLANT")
            colour: Material.color(Material.Red)
            onClicked: Dialogs.open(confirmDelete, dialog.contentItem, {title: qsTr("tDELETE_PLANT"),
                                                            message: qsTr("tARE_YOU_SURE_DELETE")})
        }
    }

    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            onAnswered: yes => {
                if (!yes)
                    return
                const gardenId = dialog.plant.gardenId
                GardenPlantActions.removePlant(dialog.plant.gardenPlantId, dialog.plant.hasId)
                dialog.close()
                GardenPlantActions.later(100, () => Destinations.activate({
                    verb: "push", route: "GardenDetailRoute", args: {gardenId: gardenId}
                }))
            }
        }
    }
}
