// A placed plant's information on the simulation board: its common name, its age and its
// crown diameter.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "simulationPlantInfoDialog"

    // {title, age, diameter}, as the board state gives it.
    property var info: ({})

    modal: true
    anchors.centerIn: parent
    title: info.title || ""

    Column {
        spacing: 8
        Label {
            objectName: "simulationPlantAge"
            text: qsTr("age") + ": " + (dialog.info.age || "") + " " + qsTr("tYEARS")
        }
        Label {
            objectName: "simulationPlantDiameter"
            text: qsTr("diameter") + ": " + (dialog.info.diameter || "") + "m"
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "simulationPlantInfoClose"
            text: qsTr("close")
            flat: true
            onClicked: dialog.close()
        }
    }
}
