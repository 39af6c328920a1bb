// For a plant the catalogue lacks: send its names to the support account, or add it at once
// with the custom plant wizard. Each follow-up opens once this dialog has closed.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantEditors

Dialog {
    id: dialog
    objectName: "suggestPlantDialog"

    // The page the follow-ups open over.
    property var context: null
    property string followUp

    title: qsTr("tSUGGEST_PLANT_TITLE")
    modal: true
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 32 : 460)

    onClosed: {
        const context = dialog.context || dialog.parent
        const support = accounts.supportUserId()
        // No message to oneself: the support account gets no sheet to itself.
        if (followUp === "names" && support !== "" && DirectMessages.canMessage(support))
            Dialogs.open(messageSheet, context, {
                targetUserId: support,
                targetName: qsTr("tHORTANA_TEAM"),
                prefilledText: qsTr("tSUGGEST_PLANT_MESSAGE_PREFILL")
            })
        else if (followUp === "wizard")
            Dialogs.open(wizard, context, {initialName: "", garden: null})
    }

    // Knows the support account.
    CustomPlantWizard { id: accounts }
    Component { id: messageSheet; GenericMessageBottomSheet {} }
    Component { id: wizard; AddCustomPlantWizard {} }

    Label {
        width: parent.width
        text: qsTr("tSUGGEST_PLANT_DESC")
        wrapMode: Text.Wrap
    }
    footer: DialogButtonBox {
        Button {
            objectName: "suggestCancel"
            flat: true
            text: qsTr("tCANCEL")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "suggestSendNames"
            flat: true
            text: qsTr("tSUGGEST_PLANT_SEND_NAMES")
            onClicked: { dialog.followUp = "names"; dialog.close() }
        }
        Button {
            objectName: "suggestAddWithAi"
            highlighted: true
            text: qsTr("tSUGGEST_PLANT_ADD_AI")
            onClicked: { dialog.followUp = "wizard"; dialog.close() }
        }
        onRejected: dialog.close()
    }
}
