// Stand-in for the planning panels' card picture of a catalogue plant: the plant's photo
// with its names, until the planning panels build the card.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Row {
    id: card
    objectName: "hortaplayCardPopup"
    // The catalogue plant's map form.
    property var plant: ({})
    spacing: 12
    PersistentPlantImage {
        width: 96
        height: 96
        plantId: card.plant.id !== undefined ? card.plant.id : 0
        imageUrl: card.plant.image_url !== undefined && card.plant.image_url !== null ? card.plant.image_url : ""
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        Label { text: card.plant.name_common || ""; font.bold: true }
        Label { text: card.plant.name_latin || ""; font.italic: true; color: "grey" }
    }
}
