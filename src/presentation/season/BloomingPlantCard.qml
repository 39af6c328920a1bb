// The blooming card of a garden plant: a scrolling row of its names and its nectar and
// pollen figures, its blossom and pollination picture at the right, and its frost-zone
// colours as a thin strip under the row.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantCards
import Hortana.Season

SeasonPlantCard {
    id: card
    objectName: "bloomingPlantCard"

    readonly property real a: 0.16 * screenWidth

    Item {
        width: parent.width
        height: 72
        Flickable {
            x: 12
            width: parent.width - 24 - picture.width
            height: parent.height
            contentWidth: row.width
            contentHeight: height
            clip: true
            interactive: contentWidth > width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            Row {
                id: row
                height: parent.height
                spacing: 16
                SeasonCardTitle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(40, card.screenWidth - card.a - 50)
                    values: card.values
                }
                Label {
                    objectName: "nectarPollenText"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: text !== ""
                    text: (card.values.nectarText || "") + (card.values.pollenText || "")
                    font.pixelSize: 16
                    font.bold: true
                    color: "#FFC107"
                }
            }
        }
        Item {
            id: picture
            objectName: "pollinationPicture"
            anchors.right: parent.right
            anchors.rightMargin: 12
            width: card.a
            height: parent.height
            Item {
                anchors.right: parent.right
                width: 0.9 * parent.width
                height: Math.min(card.a, parent.height)
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: card.values.pollinationLayers || []
                    SafeAssetImage {
                        x: modelData.offsetX
                        width: parent.width
                        height: parent.height
                        path: modelData.path
                        fit: Image.PreserveAspectFit
                    }
                }
            }
        }
    }
    ColorBand {
        objectName: "frostZoneStrip"
        width: parent.width
        height: 4
        colors: card.values.climateColors || []
    }
}
