// A plant's picture in a circle of `diameter`, with the flower of 0.55 of it in its place.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: avatar
    property string imageUrl
    property real diameter: 28
    width: diameter
    height: diameter

    PlantPicture {
        id: picture
        anchors.fill: parent
        imageUrl: avatar.imageUrl
        flowerSize: avatar.diameter * 0.55
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: avatar.diameter
                height: avatar.diameter
                radius: avatar.diameter / 2
            }
        }
    }
}
