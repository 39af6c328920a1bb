// The chain of small dialogs that starts a new drawn layer: the layer type, the link for
// rows and areas, then for areas free drawing or a preset shape. show() returns once the
// type dialog is open; the chosen mode or preset shape goes to the callbacks.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Drawing

Item {
    id: root
    visible: false

    property var onModeSelected: null
    property var onPresetShape: null
    readonly property alias flow: flow

    function show(context, onModeSelected, controller, gardenId, gardenPlants, onPresetShape) {
        if (flow.running)
            return
        root.onModeSelected = onModeSelected
        root.onPresetShape = onPresetShape
        flow.context = context
        flow.controller = controller
        flow.gardenId = gardenId
        if (gardenPlants !== undefined && gardenPlants !== null)
            flow.gardenPlants = gardenPlants
        flow.show()
    }

    function openStep(step, args) {
        const context = flow.context
        switch (step) {
        case "type":
        case "link":
        case "vision":
        case "plantOrBed":
        case "existingPlant":
        case "group":
            return Dialogs.open(menuDialog, context, {flow: flow, step: step, args: args})
        case "newPlant":
            return Dialogs.open(plantPicker, context, {flow: flow, model: args.model})
        case "noGroups":
            return Dialogs.open(choiceAlert, context, {flow: flow, textKey: "tNO_GROUPS",
                                                       buttons: [{name: "noGroupsOk", key: "tOK", value: null}]})
        case "method":
            return Dialogs.open(choiceAlert, context, {flow: flow, titleKey: "tSELECT_LAYER_TYPE",
                                                       textKey: "tDRAW_PRESET_SHAPE",
                                                       buttons: [{name: "methodFree", key: "tDRAW_FREEHAND", value: "free"},
                                                                 {name: "methodPreset", key: "tDRAW_PRESET_SHAPE", value: "preset"},
                                                                 {name: "methodCancel", key: "tCANCEL", value: null}]})
        case "preset":
            return Dialogs.open(presetDialog, context, {flow: flow})
        }
        flow.answer(null)
        return null
    }

    DrawDialogFlow {
        id: flow
        onStepRequested: (step, args) => {
            if (!root.openStep(step, args))
                flow.answer(null)
        }
        onModeSelected: name => {
            if (root.onModeSelected)
                root.onModeSelected(name)
        }
        onPresetShapeChosen: (name, choice) => {
            if (root.onPresetShape)
                root.onPresetShape(name, choice)
        }
    }

    Component {
        id: menuDialog
        MenuDialog {}
    }
    Component {
        id: plantPicker
        PlantPickerDialog {}
    }
    Component {
        id: choiceAlert
        ChoiceAlert {}
    }
    Component {
        id: presetDialog
        PresetShapeDialog {}
    }
}
