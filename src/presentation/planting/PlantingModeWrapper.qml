// The planting mode laid over the garden map: the category sheet after its first frame,
// then the overlay for the chosen plants. Dismissing the sheet ends the mode.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.GardenMap
import Hortana.Planting

Item {
    id: wrapper
    objectName: "plantingModeWrapper"

    property GardenPlantsMapState mapState: null
    readonly property alias planting: planting

    PlantingModeState {
        id: planting
        mapState: wrapper.mapState
        viewWidth: wrapper.width
        viewHeight: wrapper.height
        onMessage: (key, args, durationMs) => SnackBars.show(I18n.format(qsTr(key), {}, args), "primary", durationMs)
    }

    function chooseCategory() {
        const sheet = Dialogs.open(categorySheet, wrapper, {groups: planting.groups})
        if (!sheet)
            return
        sheet.chosen.connect((mode, value) => {
            if (mode === "growType")
                planting.chooseGrowtype(value)
            else if (mode === "layer")
                planting.chooseLayer(value)
            else
                planting.chooseGroup(value)
        })
        sheet.closed.connect(() => {
            // The wrapper may be gone already (planting mode left meanwhile).
            if (!sheet.answered && wrapper.planting)
                wrapper.planting.cancel()
        })
    }

    Component {
        id: categorySheet
        CategorySelector {}
    }

    PlantingModeOverlay {
        anchors.fill: parent
        visible: planting.chosen
        planting: planting
        onChangeCategory: wrapper.chooseCategory()
    }

    Component.onCompleted: Qt.callLater(wrapper.chooseCategory)
}
