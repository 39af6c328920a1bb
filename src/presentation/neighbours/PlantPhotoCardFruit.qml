// Stand-in for the plant cards feature's fruit photo card: the plant's first
// catalogue picture with a small fruit sign, until that feature builds it.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: card
    property int plantId
    property string imageUrl

    PersistentPlantImage {
        anchors.fill: parent
        plantId: card.plantId
        imageUrl: card.imageUrl
    }
    Label {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        text: "nutrition"
        font.family: "Material Icons"
        font.pixelSize: 18
        color: "white"
        style: Text.Outline
        styleColor: "black"
    }
}
