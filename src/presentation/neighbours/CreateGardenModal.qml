// Stand-in for the quick create modal of a new garden, until the garden editor lands.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: modal
    objectName: "createGardenModal"

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tADDNEW_GARDEN")
    standardButtons: Dialog.Close
}
