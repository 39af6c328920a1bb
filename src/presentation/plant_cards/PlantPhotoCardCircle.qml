// The round plant photo card (1:1): the plant's photo at 0.3 W × 0.6 W, cut to a circle.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantPhotoCardCircle"

    property var plant: ({})
    implicitHeight: width

    PlantImageWidget {
        id: photo
        objectName: "photoCardFallback"
        anchors.centerIn: parent
        width: 0.3 * root.width
        height: 0.6 * root.width
        plant: root.plant
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: photo.width
                height: photo.height
                radius: Math.min(width, height) / 2
            }
        }
    }
}
