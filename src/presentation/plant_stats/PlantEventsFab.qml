// The events button of a plant: how many events of the plant the user may see (up to 100)
// as a badge; a press opens the events dialog. It loads once per plant id.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantStats

BadgeFab {
    id: root

    property int plantId: 0
    readonly property alias events: events

    objectName: "plant_events_" + plantId
    glyph: "event"
    glyphColor: "#1B5E20"
    fillColor: Qt.rgba(1, 0xC1 / 255, 0x07 / 255, 0.3)
    badgeColor: Qt.rgba(0x1B / 255, 0x5E / 255, 0x20 / 255, 0.5)
    tooltip: qsTr("tPLANT_EVENTS")
    waiting: events.loading && plantId > 0
    count: events.count

    function openDialog() {
        if (plantId > 0)
            Dialogs.open(dialogComponent, root, {plantId: plantId})
    }
    onClicked: openDialog()

    PlantEventsModel {
        id: events
        plantId: root.plantId
        limit: 100
        lookUpPlants: false
        onPlantIdChanged: load()
        Component.onCompleted: load()
    }
    Component {
        id: dialogComponent
        PlantEventsPopup {}
    }
}
