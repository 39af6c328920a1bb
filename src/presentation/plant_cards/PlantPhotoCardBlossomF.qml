// The female-blossom photo card (4:3), or the plant's general photo when it has none.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantPhotoCardBlossomF"

    property var plant: ({})

    PlantView { id: view; plant: root.plant }
    readonly property string photo: view.values.blossomFemaleUrl || ""
    implicitHeight: width * 3 / 4
    clip: true

    CachedSupaImage {
        objectName: "photoCardPhoto"
        visible: root.photo !== ""
        anchors.centerIn: parent
        width: 0.8 * root.width
        height: 0.8 * root.width
        cacheKey: root.photo
        imageUrl: root.photo
        plant: root.plant
    }
    PlantImageWidget {
        objectName: "photoCardFallback"
        visible: root.photo === ""
        anchors.centerIn: parent
        width: 0.3 * root.width
        height: 0.6 * root.width
        plant: root.plant
    }
}
