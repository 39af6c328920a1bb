// Stand-in for the buttons that add plants to a garden: each opens one of the ways of
// adding plants, whose pages the adding feature builds.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Flow {
    id: actions
    objectName: "addPlantActions"

    // The garden's route form ({"id", "name", ...}).
    property var garden: ({})
    // The route of the last button pressed, for tests.
    property string lastRoute

    spacing: 8

    function open(route) {
        lastRoute = route
        Destinations.activate({verb: "push", route: route,
                               args: route === "PlantIdentifierScreenForTrippleRoute" ? {} : {garden: actions.garden}})
    }

    Repeater {
        model: [
            {route: "AddPlantsRoute", icon: "add", key: "tADD_PLANTS"},
            {route: "AddPlantsFromTableRoute", icon: "table_view", key: "tADD_PLANTS_FROM_TABLE"},
            {route: "AddPlantsByVoiceRoute", icon: "mic", key: "tADD_PLANTS_BY_VOICE"},
            {route: "PlantIdentifierScreenForTrippleRoute", icon: "photo_camera", key: "tIDENTIFY_PLANT"}
        ]
        Button {
            objectName: "addPlantAction_" + modelData.route
            highlighted: index === 0
            onClicked: actions.open(modelData.route)
            contentItem: RowLayout {
                spacing: 6
                Label {
                    text: modelData.icon
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: index === 0 ? "white" : actions.Material.foreground
                }
                Label {
                    text: qsTr(modelData.key)
                    font.capitalization: Font.MixedCase
                    color: index === 0 ? "white" : actions.Material.foreground
                }
            }
        }
    }
}
