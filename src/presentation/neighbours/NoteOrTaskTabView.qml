// Stand-in for the notes feature's list of a garden plant's notes or tasks: a button
// that starts a new note linked to the plant, until the notes feature builds the list.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Column {
    id: view
    objectName: showTasks ? "gardenPlantTasksTab" : "gardenPlantNotesTab"

    property var gardenId: 0
    property string gardenName
    property var gardenPlantId: 0
    property string latinName
    property string variant
    property bool showTasks: false

    padding: 16
    spacing: 8
    Button {
        objectName: view.showTasks ? "gardenPlantAddTask" : "gardenPlantAddNote"
        text: view.showTasks ? qsTr("tADD_TASK") : qsTr("tADD_NOTE")
        highlighted: true
        onClicked: Destinations.activate({verb: "push", route: "NoteEditRoute",
                                          args: {initialGardenId: String(view.gardenId), gardenname: view.gardenName,
                                                 initialGardenPlantId: view.gardenPlantId, gpnamelatin: view.latinName,
                                                 gpnamevariant: view.variant, forceTask: view.showTasks}})
    }
    Item { width: 1; height: 200 }
}
