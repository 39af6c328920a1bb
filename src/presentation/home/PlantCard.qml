// The wide plant card: the plant's picture with its name and climate bar, then three
// columns of rated pictograms. A tap opens the plant's details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Item {
    id: card
    objectName: "plantCard"

    // The card values of the plants (HomeViewModel.plantCardValues) and the one shown.
    property var plants: []
    property int index: 0
    property real cardWidth: 500
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property real cardHeight: Math.min(0.38 * cardWidth, 300)
    readonly property real pictureWidth: 1.1 * cardHeight
    readonly property real columnWidth: 0.5 * cardHeight
    signal opened()

    width: cardWidth
    implicitWidth: cardWidth
    implicitHeight: cardHeight + 4

    Rectangle {
        id: frame
        objectName: "plantCardFrame"
        anchors.centerIn: parent
        width: parent.width - 4
        height: card.cardHeight
        radius: 16
        color: card.Material.backgroundColor
        border.color: Qt.rgba(0, 0, 0, 0.08)
        // A soft shadow for the card's elevation.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.leftMargin: 1
            anchors.rightMargin: -1
            anchors.bottomMargin: -3
            radius: 16
            color: Qt.rgba(0, 0, 0, 0.15)
        }

        Flickable {
            anchors.fill: parent
            contentWidth: row.width
            contentHeight: height
            interactive: contentWidth > width
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Row {
                id: row
                height: card.cardHeight
                RoundedClip {
                    id: picture
                    width: card.pictureWidth
                    height: card.cardHeight
                    PersistentPlantImage {
                        anchors.fill: parent
                        plantId: card.plant.plantId || 0
                        imageUrl: card.plant.imageUrl || ""
                    }
                    Text {
                        objectName: "plantCardName"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 8 + 8
                        width: 0.9 * picture.width
                        horizontalAlignment: Text.AlignHCenter
                        text: card.plant.name || ""
                        color: card.plant.evergreen ? "#c4fcc7" : "white"
                        font.underline: card.plant.hedge === true
                        font.pixelSize: 24
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                        elide: Text.ElideRight
                        style: Text.Outline
                        styleColor: "black"
                    }
                    Rectangle {
                        objectName: "plantCardClimateBar"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 8
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: card.climateAt(1) }
                            GradientStop { position: 1; color: card.climateAt(0) }
                        }
                    }
                }
                ValueColumn {
                    columnWidth: card.columnWidth
                    cardHeight: card.cardHeight
                    spacing: 8
                    IconWithRating { picture: "assets/images/mouth.png"; rating: card.plant.edible || ""; tooltipKey: "tEDIBLERATING"; size: 2 * card.cardHeight }
                    IconWithRating { picture: "assets/images/heart.png"; rating: card.plant.medicinal || ""; tooltipKey: "tMEDICINALRATING"; size: 2 * card.cardHeight }
                    IconWithRating { picture: "assets/images/hands.png"; rating: card.plant.otheruse || ""; tooltipKey: "tOTHERUSERATING"; size: 2 * card.cardHeight }
                }
                ValueColumn {
                    columnWidth: card.columnWidth
                    cardHeight: card.cardHeight
                    spacing: 4
                    IconWithRating { picture: card.plant.shadowImg || ""; tooltipKey: "tSHADOWTOLERANCE"; size: 2 * card.cardHeight }
                    IconWithRating { picture: card.plant.pollinationImg || ""; tooltipKey: "tPOLLINATION"; size: 2 * card.cardHeight }
                    IconWithRating { picture: "assets/images/star.png"; rating: card.plant.overall || ""; tooltipKey: "tOVERALLRATING"; size: 2 * card.cardHeight }
                }
                ValueColumn {
                    columnWidth: card.columnWidth
                    cardHeight: card.cardHeight
                    spacing: 4
                    IconWithRating { picture: card.plant.growRateImg || ""; size: 2 * card.cardHeight }
                    IconWithRating { picture: "assets/images/treeage.png"; rating: card.plant.age || ""; tooltipKey: "tAGE"; size: 2 * card.cardHeight }
                    IconWithRating { picture: card.plant.growTypeImg || ""; rating: (card.plant.height || "") + "\u2191"; tooltipKey: "tHEIGHT"; size: 2 * card.cardHeight }
                }
            }
        }
        TapHandler { onTapped: card.opened() }
    }

    function climateAt(i) {
        const colours = plant.climateColors || []
        if (colours.length === 0)
            return "transparent"
        return colours[Math.min(i, colours.length - 1)]
    }

    component ValueColumn: Item {
        default property alias items: column.data
        property alias spacing: column.spacing
        property real columnWidth: 0
        property real cardHeight: 0
        width: columnWidth
        height: cardHeight
        Column {
            id: column
            anchors.centerIn: parent
        }
    }
}
