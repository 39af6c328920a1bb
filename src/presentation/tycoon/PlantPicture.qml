// A plant's card photo through the photo cache, cover fit; a flower on a neutral ground
// while it loads, when it fails and when the plant has none.
import QtQuick
import Hortana.PlantCards

Item {
    id: picture
    property string imageUrl
    property real flowerSize: Math.min(width, height) * 0.55
    readonly property bool shown: lookup.status === "ready" && imageUrl !== ""

    CachedPhotoLookup {
        id: lookup
        cacheKey: picture.imageUrl
        imageUrl: picture.imageUrl
        limit: 256
    }

    Rectangle {
        anchors.fill: parent
        visible: !picture.shown
        color: "#E8EDE4"
        Text {
            objectName: "tycoonPlantFlower"
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: picture.flowerSize
            color: "#7A8C6E"
            text: "local_florist"
        }
    }

    Image {
        anchors.fill: parent
        visible: picture.shown
        source: picture.shown ? lookup.file : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
