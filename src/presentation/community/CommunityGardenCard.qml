// One public garden as a picture card: its cover, else its type's picture, framed in its
// hardiness zone's colour; country, postal code and owner at the top; plant, species and
// layer counts from 1; name and type at the bottom; awards, views and the like button.
// A tap counts a view, loads the whole garden and opens its popup.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Gardens
import Hortana.Social
import Hortana.Community

GardenPictureCard {
    id: card
    objectName: "communityGardenCard_" + garden.gardenId

    // The garden's card values (communityGardenCardValues).
    property var garden: ({})

    namePrefix: "communityCard"
    coverPath: garden.coverPath || ""
    typeName: garden.typeName || ""
    typeIcon: garden.typeIcon || ""
    name: garden.name || ""
    zoneColor: garden.zoneColor || ""

    Item {
        x: 12
        y: 10
        width: parent.width - 24
        height: 18
        Row {
            objectName: "communityCardTopRow"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Loader {
                objectName: "communityCardFlag"
                active: (card.garden.countryCode || "") !== ""
                visible: active
                width: 24
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: CountryFlag {
                    code: card.garden.countryCode
                    radius: 3
                }
            }
            Label {
                objectName: "communityCardPostalCode"
                visible: text !== ""
                text: card.garden.postalCode || ""
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Label {
            objectName: "communityCardOwner"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            width: Math.min(implicitWidth, parent.width / 2)
            elide: Text.ElideRight
            text: card.garden.ownerNickname || ""
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    Column {
        objectName: "communityCardFigures"
        x: 8
        y: 60
        spacing: 6
        Figure { objectName: "communityCardPlants"; glyph: "local_florist"; value: card.garden.plantCount || 0 }
        Figure { objectName: "communityCardSpecies"; glyph: "eco"; value: card.garden.speciesCount || 0 }
        Figure { objectName: "communityCardLayers"; glyph: "layers"; value: card.garden.layerCount || 0 }
    }


    // The tap: a blocking progress dialog while the view is counted and the whole garden
    // loads, then the garden's popup; nothing opens when it cannot be loaded.
    CommunityGardenOpening {
        id: opening
        property var progress: null
        onEnded: {
            if (progress)
                progress.close()
            progress = null
        }
        onOpened: garden => Dialogs.open(popupComponent, card, {garden: garden})
    }
    // A card that goes while its garden loads takes its dialog along; its popup never opens.
    Component.onDestruction: if (opening.progress) opening.progress.close()
    function open() {
        if (card.garden.gardenId === undefined || opening.busy)
            return
        opening.progress = Dialogs.open(progressComponent, card, {})
        opening.start(Number(card.garden.gardenId))
    }
    Component {
        id: progressComponent
        Dialog {
            objectName: "communityCardProgress"
            modal: true
            closePolicy: Popup.NoAutoClose
            anchors.centerIn: Overlay.overlay
            background: Item {}
            contentItem: BusyIndicator { running: true }
        }
    }
    Component {
        id: popupComponent
        CommunityGardenPopup {}
    }

    // Below the like button, so its clicks stay its own.
    MouseArea {
        objectName: "communityCardTap"
        anchors.fill: parent
        onClicked: card.open()
    }

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        spacing: 6
        Row {
            objectName: "communityCardAwards"
            visible: (card.garden.awardCount || 0) > 0
            spacing: 4
            anchors.horizontalCenter: parent.horizontalCenter
            Label {
                objectName: "communityCardAwardCount"
                text: card.garden.awardCount || 0
                color: "white"
                font.bold: true
                font.pixelSize: 13
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: "emoji_events"
                font.family: "Material Icons"
                font.pixelSize: 26
                color: "#FFC107"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Row {
            spacing: 4
            anchors.horizontalCenter: parent.horizontalCenter
            Label {
                objectName: "communityCardViews"
                text: card.garden.viewsCount || 0
                color: "white"
                font.pixelSize: 12
                font.weight: Font.DemiBold
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: "visibility"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: "white"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Loader {
            objectName: "communityCardLike"
            anchors.horizontalCenter: parent.horizontalCenter
            active: card.garden.gardenId !== undefined
            sourceComponent: GardenLikeButton {
                gardenId: card.garden.gardenId
                likesCount: card.garden.likesCount || 0
                onPhoto: true
                iconSize: 22
                fontSize: 12
            }
        }
    }

    // A white icon and a number; left out below 1.
    component Figure: Row {
        property string glyph
        property int value: 0
        visible: value >= 1
        spacing: 4
        Label {
            text: parent.glyph
            font.family: "Material Icons"
            font.pixelSize: 16
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: parent.objectName + "Value"
            text: parent.value
            color: "white"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
