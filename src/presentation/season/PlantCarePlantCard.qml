// The care card of a garden plant: its layer badge, names and care strip in one row from
// 600 wide; below, a scrolling row of the names (and the coppicing badge) with the layer
// badge at its right and the care strip under it. Pruned this year: a green rounded edge.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Season

SeasonPlantCard {
    id: card
    objectName: "plantCarePlantCard"

    // The season phases the plant was pruned in this year.
    property var prunedPhases: []
    readonly property bool wide: width >= 600
    readonly property real badgeBox: 0.16 * screenWidth

    outlined: prunedPhases.length > 0

    Item {
        objectName: "careCardWideRow"
        visible: card.wide
        width: parent.width
        height: visible ? Math.max(wideBadge.height, wideTitle.implicitHeight, wideCalendar.height) + 16 : 0
        IconWithRating {
            id: wideBadge
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            picture: card.values.growTypeImg || ""
            rating: card.values.category || ""
            tooltipKey: "tLAYER"
            size: 300
        }
        SeasonCardTitle {
            id: wideTitle
            anchors.left: wideBadge.right
            anchors.leftMargin: 12
            anchors.right: wideCalendar.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            values: card.values
        }
        PlantcareCalendarWidget {
            id: wideCalendar
            objectName: "careCardCalendar"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(180, Math.min(320, 0.32 * card.width))
            height: implicitHeight
            enabled: card.wide
            gardenPlant: card.gardenPlant
            prunedPhases: card.prunedPhases
        }
    }

    Column {
        objectName: "careCardNarrow"
        visible: !card.wide
        width: parent.width
        Item {
            width: parent.width
            height: 72
            Flickable {
                x: 12
                width: parent.width - 24 - narrowBadge.width
                height: parent.height
                contentWidth: narrowRow.width
                contentHeight: height
                clip: true
                interactive: contentWidth > width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                Row {
                    id: narrowRow
                    height: parent.height
                    spacing: 16
                    SeasonCardTitle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(40, card.screenWidth - card.badgeBox - 50)
                        values: card.values
                    }
                    IconWithRating {
                        objectName: "coppicingBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: card.values.lopping === true
                        width: visible ? Math.min(card.badgeBox, 64) : 0
                        picture: visible ? "assets/images/root_coppice.png" : ""
                        rating: "1"
                        tooltipKey: "tCOPPICING"
                        size: 7 * card.badgeBox
                    }
                }
            }
            Item {
                id: narrowBadge
                anchors.right: parent.right
                anchors.rightMargin: 12
                width: card.badgeBox
                height: parent.height
                IconWithRating {
                    objectName: "careCardLayerBadge"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    // Never higher than the row.
                    width: Math.min(parent.width, 68)
                    picture: card.values.growTypeImg || ""
                    rating: card.values.category || ""
                    tooltipKey: "tLAYER"
                    size: 7 * card.badgeBox
                }
            }
        }
        PlantcareCalendarWidget {
            objectName: "careCardCalendarNarrow"
            width: parent.width
            height: implicitHeight
            enabled: !card.wide
            gardenPlant: card.gardenPlant
            prunedPhases: card.prunedPhases
        }
        // Keeps the strip clear of the card's rounded edge.
        Item { width: 1; height: 6 }
    }
}
