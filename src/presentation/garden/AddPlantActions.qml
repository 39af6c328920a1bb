// The inline way into adding plants to a garden: "Add plants" unfolding into its five ways,
// which run for the page's garden.
import QtQuick
import Hortana.Garden
import Hortana.Statistics

AddPlantExpandableButton {
    id: actions
    objectName: "addPlantActions"

    property GardenHandle garden: null

    options: ways.options
    onChosen: way => ways.run(way, actions, actions.garden, "Plant added via popup")

    property AddPlantsWays ways: AddPlantsWays {}
}
