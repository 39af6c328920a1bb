// All loaded events of one type on a satellite map of central Europe, each as its kind's
// icon with its date and the garden plant's nickname. The view stays on central Europe.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Map
import Hortana.PlantStats

Dialog {
    id: dialog
    objectName: "eventTypeMapPopup"

    property string eventType
    // As the events dialog holds them, taken as they are now.
    property var events: []
    readonly property alias map: map
    readonly property alias typeMap: typeMap

    modal: true
    anchors.centerIn: parent
    padding: 0
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    EventTypeMapModel {
        id: typeMap
        eventType: dialog.eventType
        events: dialog.events
        markerLayer: markers
    }

    contentItem: Item {
        implicitWidth: 520
        implicitHeight: 520
        // The map is clipped to the dialog's rounded corners.
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: 520; height: 520; radius: 16 }
        }

        MapView {
            id: map
            objectName: "eventTypeMap"
            anchors.fill: parent
            latitude: 51.0
            longitude: 10.0
            zoom: 5
            minZoom: 4
            maxZoom: 7
            bearing: 0

            TileLayer {
                objectName: "eventTypeTiles"
                urlTemplate: typeMap.tileUrlTemplate
            }
            MarkerLayer {
                id: markers
                objectName: "eventTypeMarkers"
            }
        }
    }
}
