// The plant carried from the sidebar to the map: a round marker with a white border and a
// shadow, held by its middle.
import QtQuick

Item {
    id: marker
    objectName: "tycoonDragMarker"
    property string imageUrl
    // The pick's index, given to the map when it is dropped.
    property int pickIndex: -1
    width: 72
    height: 72
    Drag.keys: ["tycoonPlant"]
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2

    Rectangle {
        x: 2
        y: 4
        width: parent.width
        height: parent.height
        radius: width / 2
        color: "#44000000"
    }
    PlantAvatar {
        anchors.fill: parent
        diameter: 72
        imageUrl: marker.imageUrl
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: "white"
        border.width: 3
    }
}
