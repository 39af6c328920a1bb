// A garden plant in a season tile: its picture framed in the tile's tint, with its name.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: card
    objectName: "seasonTileCard"
    property var values: ({})
    width: 110
    height: 124

    Rectangle {
        id: frame
        width: 110
        height: 100
        radius: 14
        color: card.values.tint || "grey"
        RoundedClip {
            anchors.fill: parent
            anchors.margins: 3
            topLeft: 12; topRight: 12; bottomLeft: 12; bottomRight: 12
            PersistentPlantImage {
                anchors.fill: parent
                plantId: card.values.plantId || 0
                imageUrl: card.values.imageUrl || ""
            }
        }
    }
    Label {
        objectName: "seasonTileCardName"
        anchors.top: frame.bottom
        anchors.topMargin: 4
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: card.values.name || ""
        font.pixelSize: 12
        elide: Text.ElideRight
    }
    TapHandler {
        onTapped: Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                                          args: {gardenPlantId: Number(card.values.gardenPlantId)}})
    }
}
