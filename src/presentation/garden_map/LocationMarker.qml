// The device's position: a pale blue disc, a blue dot and an arrow turned by the heading.
import QtQuick
import Hortana.Map

Item {
    id: root
    objectName: "locationMarker"

    property MapView map: null
    property real latitude
    property real longitude
    // Degrees clockwise from north.
    property real heading: 0

    readonly property point at: {
        if (!map || !map.ready)
            return Qt.point(-1000, -1000)
        map.latitude; map.longitude; map.zoom; map.bearing; map.width; map.height
        return map.project(latitude, longitude)
    }
    x: at.x - 16
    y: at.y - 16
    width: 32
    height: 32
    // Turns with the map, like the layers under it.
    rotation: heading + (map ? map.bearing : 0)

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0x21 / 255, 0x96 / 255, 0xF3 / 255, 0.2)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 12
        height: 12
        radius: 6
        color: "#2196F3"
    }
    Text {
        objectName: "locationArrow"
        anchors.centerIn: parent
        text: "navigation"
        font.family: "Material Icons"
        font.pixelSize: 16
        color: "#448AFF"
    }
}
