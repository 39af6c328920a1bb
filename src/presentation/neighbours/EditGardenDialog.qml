// Stand-in for the dialog that edits a garden, until the garden editor lands: it shows
// the garden's name and gives no edited garden back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Statistics

Dialog {
    id: dialog
    objectName: "editGardenDialog"

    property GardenHandle garden: null
    // The edited copy of the garden (a GardenHandle); never sent by the stand-in.
    signal saved(var garden)

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tEDITGARDEN")
    standardButtons: Dialog.Close

    Label {
        text: dialog.garden ? dialog.garden.name : ""
        font.bold: true
    }
}
