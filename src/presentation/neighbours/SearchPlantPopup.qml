// Stand-in for the dialog that finds a catalogue plant by name for a garden, until the
// planting feature builds it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: popup
    objectName: "searchPlantPopup"

    // The garden's route form ({"id", "name", ...}).
    property var garden: ({})
    // Called with a chosen plant.
    property var onSelected: function(plant) {}

    modal: true
    anchors.centerIn: parent
    title: qsTr("tSEARCH_PLANTS")
    standardButtons: Dialog.Close
    width: Math.min(420, parent ? parent.width - 32 : 420)
    TextField {
        objectName: "searchPlantPopupField"
        width: parent.width
        placeholderText: qsTr("tSEARCH")
    }
}
