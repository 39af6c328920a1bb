// Stand-in for the floating add-plant button: a tap opens the plant search to add plants
// to the garden, until the adding feature builds its menu of ways.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

RoundButton {
    id: fab
    objectName: "addPlantFabActions"

    // The garden's route form ({"id", "name", ...}).
    property var garden: ({})

    width: 56
    height: 56
    highlighted: true
    text: "add"
    font.family: "Material Icons"
    font.capitalization: Font.MixedCase
    font.pixelSize: 26
    ToolTip.visible: hovered
    ToolTip.text: qsTr("tADD_PLANTS")
    onClicked: Destinations.activate({verb: "push", route: "AddPlantsRoute", args: {garden: fab.garden}})
}
