// The floating way into adding plants to a garden: every way but the table, fanned out
// above the button, each run for the page's garden.
import QtQuick
import Hortana.Garden
import Hortana.Statistics

AddPlantFabButton {
    id: actions
    objectName: "addPlantFabActions"

    property GardenHandle garden: null

    options: ways.options.filter(option => option.way !== "table")
    onChosen: way => ways.run(way, actions, actions.garden, "Plant added via FAB popup")

    property AddPlantsWays ways: AddPlantsWays {}
}
