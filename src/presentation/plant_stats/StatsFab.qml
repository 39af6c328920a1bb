// The statistics button of a plant: the sum of its five usage counts as a badge; a press
// opens the statistics dialog. It fetches once per plant id.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantStats

BadgeFab {
    id: root

    property int plantId: 0
    readonly property alias stats: stats

    objectName: "stats_" + plantId
    glyph: "query_stats"
    glyphColor: "#FFC107"
    fillColor: Qt.rgba(0x1B / 255, 0x5E / 255, 0x20 / 255, 0.3)
    badgeColor: Qt.rgba(1, 0xC1 / 255, 0x07 / 255, 0.5)
    tooltip: qsTr("tSTATS")
    // The ring until the record is there, also after a failed fetch.
    waiting: !stats.arrived
    count: stats.badgeCount

    function openDialog() {
        if (plantId > 0)
            Dialogs.open(dialogComponent, root, {plantId: plantId})
    }
    onClicked: openDialog()

    PlantStatsModel {
        id: stats
        plantId: root.plantId
        onPlantIdChanged: load()
        Component.onCompleted: load()
    }
    Component {
        id: dialogComponent
        PlantStatsPopup {}
    }
}
