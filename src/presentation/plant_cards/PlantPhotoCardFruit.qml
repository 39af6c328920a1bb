// The fruit photo card (4:3), or the plant's general photo at 0.3 W × 0.6 H when it has none.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantPhotoCardFruit"

    property var plant: ({})

    PlantView { id: view; plant: root.plant }
    readonly property string photo: view.values.fruitUrl || ""
    readonly property real cardWidth: width > 0 ? width : (Window.window ? Window.window.width : 400)
    readonly property real cardHeight: height > 0 ? height : 0.75 * cardWidth
    implicitHeight: width * 3 / 4
    clip: true

    CachedSupaImage {
        objectName: "photoCardPhoto"
        visible: root.photo !== ""
        anchors.centerIn: parent
        width: root.cardWidth
        height: root.cardHeight
        cacheKey: root.photo
        imageUrl: root.photo
        plant: root.plant
    }
    PlantImageWidget {
        objectName: "photoCardFallback"
        visible: root.photo === ""
        anchors.centerIn: parent
        width: 0.3 * root.cardWidth
        height: 0.6 * root.cardHeight
        plant: root.plant
    }
}
