// A planted plant standing on the board: its picture, or the leaf emoji when there is none.
import QtQuick
import Hortana.Core

Item {
    id: billboard
    property int plantId: 0
    readonly property string address: ImageSources.resolve("assets/showroom/plants/plant_" + plantId + ".png")

    Image {
        id: picture
        anchors.fill: parent
        source: billboard.address
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    ShowroomEmoji {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        visible: picture.status !== Image.Ready
        plainText: "🌿"
        font.pixelSize: Math.max(6, 0.8 * Math.min(billboard.width, billboard.height))
    }
}
