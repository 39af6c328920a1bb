// A garden cluster on the community map: blue with the number of its gardens (the private
// ones counted), or, for one garden, green with its type's icon (the leaf without a type).
import QtQuick
import Hortana.CommunityMap

CommunityMapMarker {
    id: marker
    objectName: "communityClusterMarker"

    // {latitude, longitude, count, icon}
    property var cluster: ({})
    readonly property int count: cluster.count || 0

    latitude: cluster.latitude || 0
    longitude: cluster.longitude || 0
    boxSize: 60
    circleSize: 46
    circleColor: count >= 2 ? "#2196F3" : "#4CAF50"

    Text {
        objectName: "communityClusterCount"
        visible: marker.count >= 2
        anchors.centerIn: parent
        text: marker.count
        color: "white"
        font.bold: true
        font.pixelSize: 16
    }
    Text {
        objectName: "communityClusterIcon"
        visible: marker.count < 2
        anchors.centerIn: parent
        text: marker.cluster.icon || "eco"
        color: "white"
        font.family: "Material Icons"
        font.pixelSize: 24
    }
}
