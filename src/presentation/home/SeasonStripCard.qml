// A garden plant in a season strip: its picture with the row kind's icon and its name.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: card
    objectName: "seasonStripCard"
    // The card values of a garden plant (HomeViewModel) and the strip's kind.
    property var values: ({})
    property string kind
    width: 90
    height: 75

    RoundedClip {
        anchors.fill: parent
        PersistentPlantImage {
            anchors.fill: parent
            plantId: card.values.plantId || 0
            imageUrl: card.values.imageUrl || ""
        }
    }
    Rectangle {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: 24
        height: 24
        radius: 6
        color: card.kind === "plantcare" ? Qt.rgba(0, 0, 0, 0.6) : "transparent"
        SafeAssetImage {
            anchors.fill: parent
            path: "assets/images/" + card.kind + ".png"
            fit: Image.PreserveAspectFit
        }
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: nameLabel.implicitHeight + 4
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.6)
        Label {
            id: nameLabel
            objectName: "seasonStripCardName"
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            text: card.values.name || ""
            color: "white"
            font.pixelSize: 12
            elide: Text.ElideRight
        }
    }
    TapHandler {
        onTapped: Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                                          args: {gardenPlantId: Number(card.values.gardenPlantId)}})
    }
}
