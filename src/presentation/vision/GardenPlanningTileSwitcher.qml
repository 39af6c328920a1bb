// The garden page's vision board: the garden's vision loaded once, a progress indicator
// meanwhile, then its summary, or without a vision (or when it could not be read) the
// invitation to dream one.
import QtQuick
import QtQuick.Controls
import Hortana.Vision

Item {
    id: switcher
    objectName: "gardenPlanningTileSwitcher"

    // The garden's handle; only its id is used.
    property var garden: null
    readonly property int gardenId: garden ? garden.gardenId : 0

    width: parent ? parent.width : implicitWidth
    implicitHeight: tile.loading ? busy.implicitHeight + 16
                                 : tile.hasRow ? summary.implicitHeight : start.implicitHeight

    GardenVisionTileModel {
        id: tile
        gardenId: switcher.gardenId
    }
    // Once the garden is given (a scene sets it just after creation).
    Component.onCompleted: Qt.callLater(tile.load)

    BusyIndicator {
        id: busy
        objectName: "visionTileLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        visible: tile.loading
        running: visible
    }
    GardenPlanningExpansionTile {
        id: start
        width: parent.width
        visible: !tile.loading && !tile.hasRow
        gardenId: switcher.gardenId
    }
    Loader {
        id: summary
        width: parent.width
        active: !tile.loading && tile.hasRow
        visible: active
        sourceComponent: GardenVisionSummaryTile {
            width: summary.width
            gardenId: switcher.gardenId
            row: tile.row
        }
    }
}
