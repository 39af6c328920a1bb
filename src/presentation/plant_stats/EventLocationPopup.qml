// Where one event happened: a satellite map centred on its point with a pin, and the
// imagery's credit in the corner.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Map
import Hortana.PlantStats

Dialog {
    id: dialog
    objectName: "eventLocationPopup"

    property real latitude: 0
    property real longitude: 0
    readonly property alias map: map
    readonly property alias location: location

    modal: true
    anchors.centerIn: parent
    padding: 0
    topPadding: 0
    bottomPadding: 0
    background: Rectangle {
        radius: 16
        color: dialog.Material.dialogColor
    }

    EventLocationModel {
        id: location
        latitude: dialog.latitude
        longitude: dialog.longitude
        markerLayer: pin
    }

    contentItem: Item {
        implicitWidth: 400
        implicitHeight: 400
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: 400; height: 400; radius: 16 }
        }

        MapView {
            id: map
            objectName: "eventLocationMap"
            anchors.fill: parent
            latitude: location.centerLatitude
            longitude: location.centerLongitude
            zoom: 6
            minZoom: 5
            maxZoom: 8
            bearing: 0

            TileLayer {
                objectName: "eventLocationTiles"
                urlTemplate: location.tileUrlTemplate
            }
            MarkerLayer {
                id: pin
                objectName: "eventLocationPin"
            }
        }

        Rectangle {
            objectName: "eventLocationAttribution"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            width: credit.implicitWidth + 8
            height: credit.implicitHeight + 8
            color: Qt.rgba(1, 1, 1, 0.7)
            Label {
                id: credit
                anchors.centerIn: parent
                text: location.attribution
                font.pixelSize: 10
                color: "#212121"
            }
        }
    }
}
