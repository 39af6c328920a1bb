// One garden as a picture card (the simple mode): its cover, else its type's picture,
// the country and postal code, the plant, species and layer counts, its name and type,
// and its awards, views and likes. A tap opens the garden above the overview.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Garden
import Hortana.Gardens

GardenPictureCard {
    id: card
    objectName: "businessGardenCard_" + row.gardenId

    // The overview's row of this garden (its model roles).
    property var row: ({})

    namePrefix: "businessCard"
    coverPath: row.coverPath || ""
    typeName: row.typeName || ""
    typeIcon: row.typeIcon || ""
    name: row.name || ""
    zoneColor: row.zoneColor || ""
    borderWidth: 5

    Row {
        objectName: "businessCardTopRow"
        x: 12
        y: 10
        spacing: 6
        Loader {
            objectName: "businessCardFlag"
            active: (card.row.countryCode || "") !== ""
            visible: active
            width: 24
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: CountryFlag {
                code: card.row.countryCode
                radius: 3
            }
        }
        Label {
            objectName: "businessCardPostalCode"
            visible: text !== ""
            text: card.row.postalCode || ""
            color: "white"
            font.bold: true
        }
    }

    Column {
        objectName: "businessCardFigures"
        x: 8
        y: 60
        spacing: 2
        Figure { objectName: "cardPlants"; glyph: "local_florist"; value: card.row.plantRecords || 0 }
        Figure { objectName: "cardSpecies"; glyph: "eco"; value: card.row.speciesCount || 0 }
        Figure { objectName: "cardLayers"; glyph: "layers"; value: card.row.layerCount || 0 }
    }

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        spacing: 2
        Figure {
            objectName: "cardAwards"
            glyph: "emoji_events"
            glyphColor: "#FFC107"
            value: card.row.awardCount || 0
        }
        Figure { objectName: "cardViews"; glyph: "visibility"; value: card.row.viewsCount || 0; always: true }
        Figure {
            objectName: "cardLikes"
            glyph: "favorite"
            glyphColor: "#F44336"
            value: card.row.likesCount || 0
            always: true
        }
    }

    TapHandler {
        onTapped: if (card.row.gardenId !== undefined)
                      Destinations.activate({verb: "push", route: "GardenDetailRoute", args: {gardenId: card.row.gardenId}})
    }

    // An icon and a number in white; left out at 0 unless it always shows.
    component Figure: Row {
        property string glyph
        property color glyphColor: "white"
        property int value: 0
        property bool always: false
        visible: always || value > 0
        spacing: 4
        Label {
            text: parent.glyph
            font.family: "Material Icons"
            font.pixelSize: 16
            color: parent.glyphColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: parent.value
            color: "white"
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
