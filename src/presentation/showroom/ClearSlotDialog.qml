// Asks before a planting leaves the showroom; a tap outside answers nothing.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "showroomClearDialog"
    property string layerKey
    property int slotIndex: 0
    signal answered(bool yes)

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: qsTr("tSHOWROOM_CLEAR_CONFIRM_TITLE")

    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTr("tSHOWROOM_CLEAR_CONFIRM_DESC")
    }
    footer: DialogButtonBox {
        Button {
            objectName: "showroomClearCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: { dialog.close(); dialog.answered(false) }
        }
        Button {
            objectName: "showroomClearRemove"
            text: qsTr("tREMOVE")
            highlighted: true
            onClicked: { dialog.close(); dialog.answered(true) }
        }
    }
}
