// A public garden's rating and calendar panels over its full plants: an amber progress
// indicator while they are looked up, a message when they cannot be; a calendar month
// with plants opens the plant dialog of its flowering or fruiting plants.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Panels
import Hortana.Statistics

Item {
    id: section

    // The garden's CommunityGardenPopupModel.
    property var model
    // The prefix of the object names ("popup", "publicGarden").
    property string namePrefix
    readonly property string loadState: model ? model.panelsState : "loading"

    objectName: namePrefix + "Panels"
    height: loadState === "loaded" ? 110 : loadState === "loading" ? 140 : 48

    function openMonth(plants, slot, titleKey, kind) {
        if (!plants || plants.length === 0)
            return
        const url = ComponentSlots.find("GardenPlantDialog")
        if (url.toString() === "")
            return
        Dialogs.open(Qt.createComponent(url), section, {plants: plants, slot: slot, titleKey: titleKey, kind: kind})
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: section.loadState === "loading"
        running: visible
        Material.accent: "#FFC107"
    }
    Label {
        objectName: section.namePrefix + "PanelsError"
        anchors.centerIn: parent
        visible: section.loadState === "error"
        text: qsTr("tERROR_LOADING_PLANTS")
    }
    Loader {
        anchors.fill: parent
        active: section.loadState === "loaded"
        sourceComponent: PanelCarousel {
            panels: [ratingPanel, calendarPanel]
        }
    }
    Component {
        id: ratingPanel
        GardenRatingRow {
            gardenPlants: section.model.fullPlants
            withPollinators: true
            size: 400
        }
    }
    Component {
        id: calendarPanel
        GardenCalendarStatefulWidget {
            objectName: section.namePrefix + "Calendar"
            gardenPlants: section.model.fullPlants
            gardenRevision: 0
            onBlossomTap: (slot, plants, count) => section.openMonth(plants, slot, "FLOWERINGPLANTS", "blossom")
            onFruitTap: (slot, plants, count) => section.openMonth(plants, slot, "FRUITINGPLANTS", "fruit")
        }
    }
}
