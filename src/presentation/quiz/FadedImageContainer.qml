// A plant's picture that fades out at its top and bottom edges: its card photo over 0.8 of
// the width, or without one its small picture at 0.3 of the width.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root
    objectName: "fadedImageContainer"

    property var plant: ({})
    // PlantSquareCardState.values of the plant.
    property var values: ({})

    Item {
        id: box
        anchors.centerIn: parent
        width: 0.8 * root.width
        height: root.height
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: box.width
                height: box.height
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "transparent" }
                    GradientStop { position: 0.05; color: "black" }
                    GradientStop { position: 0.95; color: "black" }
                    GradientStop { position: 1.0; color: "transparent" }
                }
            }
        }

        PersistentPlantImage {
            objectName: "fadedCardImage"
            visible: root.values.hasCardImage === true
            anchors.fill: parent
            plantId: root.values.hasCardImage === true && root.plant.id ? root.plant.id : 0
            imageUrl: root.values.hasCardImage === true ? root.values.cardImageUrl : ""
        }
        PlantImageWidget {
            objectName: "fadedSmallImage"
            visible: root.values.hasCardImage !== true
            anchors.centerIn: parent
            width: 0.3 * root.width
            height: root.height
            plant: root.plant
        }
    }
}
