// A new plant group: a name (required), a kind (other when none is chosen) and a short
// note; OK stores it through the group page and closes, Cancel closes without a group.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.PlantList

Dialog {
    id: dialog
    objectName: "groupCreateDialog"

    property int gardenId: 0
    property GroupManagementModel pageModel: null
    property string chosenType: ""
    property string nameError: ""

    title: qsTr("tNEW_GROUP")
    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)

    function submit() {
        nameError = ""
        const draft = PlantListChoices.checkGroupDraft(nameField.text, chosenType)
        chosenType = draft.type
        typeBox.currentIndex = typeBox.indexOfValue(chosenType)
        if (draft.error !== "") {
            nameError = draft.error
            return
        }
        if (pageModel)
            pageModel.createGroup(nameField.text, chosenType, noteField.text)
        close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 8
        TextField {
            id: nameField
            objectName: "groupNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("tGROUP_NAME")
            onAccepted: dialog.submit()
        }
        Label {
            objectName: "groupNameError"
            visible: dialog.nameError !== ""
            text: qsTr(dialog.nameError)
            color: Material.color(Material.Red)
            font.pixelSize: 12
        }
        Label { text: qsTr("tGROUP_TYPE"); font.pixelSize: 12 }
        ComboBox {
            id: typeBox
            objectName: "groupTypeBox"
            Layout.fillWidth: true
            model: PlantListChoices.groupTypes()
            valueRole: "type"
            currentIndex: -1
            displayText: currentIndex < 0 ? qsTr("tGROUP_TYPE") : qsTr(model[currentIndex].labelKey)
            delegate: ItemDelegate {
                width: typeBox.width
                contentItem: Row {
                    spacing: 12
                    Rectangle { width: 16; height: 16; radius: 8; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
                    Label { width: 22; text: modelData.icon; font.family: "Material Icons"; font.pixelSize: 20 }
                    Label { text: qsTr(modelData.labelKey); anchors.verticalCenter: parent.verticalCenter }
                }
            }
            onActivated: index => dialog.chosenType = model[index].type
        }
        TextArea {
            id: noteField
            objectName: "groupNoteField"
            Layout.fillWidth: true
            Layout.preferredHeight: 3 * 22 + topPadding + bottomPadding
            placeholderText: qsTr("tNOTE_OPTIONAL")
            wrapMode: TextArea.Wrap
            // At most 200 characters, as typed or pasted.
            onTextChanged: if (length > 200) remove(200, length)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "groupCreateCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "groupCreateOk"
            text: qsTr("tOK")
            highlighted: true
            onClicked: dialog.submit()
        }
    }
}
