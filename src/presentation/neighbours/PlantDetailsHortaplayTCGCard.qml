// Stand-in for the plant cards' trading card: the plant's photo with its names, family,
// growth form and height on a framed card, until the plant cards feature builds its face.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Rectangle {
    id: card
    objectName: "plantTradingCard"
    // The catalogue plant's map form.
    property var plant: ({})
    readonly property string commonName: plant.name_common || ""
    readonly property string latinName: plant.name_latin || ""

    color: "#F1F8E9"
    border.color: "#558B2F"
    border.width: 6
    radius: 16
    clip: true

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
        Label {
            width: parent.width
            text: card.commonName
            font.pixelSize: 22
            font.bold: true
            color: "#33691E"
            elide: Text.ElideRight
        }
        PersistentPlantImage {
            width: parent.width
            height: Math.max(0, parent.height - 130)
            plantId: card.plant.id !== undefined ? card.plant.id : 0
            imageUrl: card.plant.image_url !== undefined && card.plant.image_url !== null ? card.plant.image_url : ""
        }
        Label {
            width: parent.width
            text: card.latinName
            font.italic: true
            font.pixelSize: 15
            color: "#33691E"
            elide: Text.ElideRight
        }
        Label {
            width: parent.width
            text: (card.plant.family || "") + " • " + qsTr("tAPPEARANCE_" + (card.plant.growtype || "B"))
                  + " • " + qsTr("tHEIGHT") + ": " + (card.plant.height !== undefined && card.plant.height !== null ? card.plant.height : "?") + " m"
            color: "#455A64"
            elide: Text.ElideRight
        }
    }
}
