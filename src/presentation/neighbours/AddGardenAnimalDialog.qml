// Stand-in for the dialog that adds a catalogue animal to a garden until the garden animal
// feature builds it: the number of animals and a nickname; `saved` hands over the new
// garden animal {animalId, gardenId, count, nickname}, cancelling hands over nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "addGardenAnimalDialog"

    // The chosen catalogue animal {id, name} and the garden's id.
    property var animal: ({})
    property var gardenId: 0
    signal saved(var gardenAnimal)

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: dialog.animal.name || ""
    standardButtons: Dialog.Ok | Dialog.Cancel

    onAccepted: saved({animalId: dialog.animal.id, gardenId: dialog.gardenId, count: countBox.value,
                       nickname: nicknameField.text})

    ColumnLayout {
        width: parent.width
        SpinBox {
            id: countBox
            objectName: "addAnimalCount"
            Layout.fillWidth: true
            from: 1
            to: 9999
            value: 1
            editable: true
        }
        TextField {
            id: nicknameField
            objectName: "addAnimalNickname"
            Layout.fillWidth: true
            placeholderText: qsTr("tNICKNAME")
        }
    }
}
