// The frame of a community map marker: a box of `boxSize` centred on its map point, following
// the camera, holding a circle of `circleSize` with a soft shadow; a tap is reported (and
// does not reach the map beneath).
import QtQuick
import Hortana.Map

Item {
    id: marker

    property MapView map: null
    property real latitude
    property real longitude
    property int boxSize: 60
    property int circleSize: 46
    property color circleColor: "#2196F3"
    default property alias content: circle.data

    signal tapped()

    readonly property point at: {
        if (!map || !map.ready)
            return Qt.point(-1000, -1000)
        map.latitude; map.longitude; map.zoom; map.bearing; map.width; map.height
        return map.project(latitude, longitude)
    }
    x: at.x - width / 2
    y: at.y - height / 2
    width: boxSize
    height: boxSize

    // The shadow as rings of falling opacity: cheap enough for many markers, unlike an effect
    // layer per marker.
    Repeater {
        model: 3 // fixed for the marker's life
        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 2
            width: marker.circleSize + 2 * (index + 1)
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.26 / (index + 2))
        }
    }
    Rectangle {
        id: circle
        anchors.centerIn: parent
        width: marker.circleSize
        height: marker.circleSize
        radius: width / 2
        color: marker.circleColor
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: marker.tapped()
    }
}
