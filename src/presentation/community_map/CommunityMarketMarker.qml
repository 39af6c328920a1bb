// A market entry on the community map: an offer in light amber with a storefront, a request
// in dark amber with a magnifier; the category is not shown.
import QtQuick
import Hortana.CommunityMap

CommunityMapMarker {
    id: marker
    objectName: "communityMarketMarker"

    // {latitude, longitude, isOffer}
    property var entry: ({})
    readonly property bool isOffer: entry.isOffer === true

    latitude: entry.latitude || 0
    longitude: entry.longitude || 0
    boxSize: 50
    circleSize: 40
    circleColor: isOffer ? "#FFD54F" : "#FFA000"

    Text {
        objectName: "communityMarketIcon"
        anchors.centerIn: parent
        text: marker.isOffer ? "storefront" : "search"
        color: Qt.rgba(0, 0, 0, 0.87)
        font.family: "Material Icons"
        font.pixelSize: 22
    }
}
