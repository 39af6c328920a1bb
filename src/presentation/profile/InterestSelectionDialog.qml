// Choosing interests from the ten options: works on a copy of the list and answers it only
// with "Save".
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Profile

Dialog {
    id: dialog
    objectName: "interestSelectionDialog"

    property var selected: []
    property var working: selected.slice()
    signal chosen(var keys)

    anchors.centerIn: parent
    modal: true
    title: qsTr("tINTEREST_TITLE")
    width: Math.min(420, parent ? parent.width - 32 : 420)

    ListView {
        implicitHeight: Math.min(contentHeight, 420)
        width: parent ? parent.width : 0
        clip: true
        model: InterestChoices.options()
        delegate: CheckDelegate {
            objectName: "interestOption_" + modelData.key
            width: ListView.view.width
            text: modelData.label
            checked: dialog.working.indexOf(modelData.key) >= 0
            onClicked: dialog.working = InterestChoices.toggled(dialog.working, modelData.key)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "interestSelectionCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
        Button {
            objectName: "interestSelectionSave"
            flat: true
            text: qsTr("tSAVE")
            onClicked: {
                dialog.chosen(dialog.working)
                dialog.close()
            }
        }
    }
}
