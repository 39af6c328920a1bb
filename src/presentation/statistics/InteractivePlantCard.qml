// A dashboard carousel's plant card: the plant's photo with its sort badge; a tap lays the
// actions over it (add or edit, favourite, information, details), the information action
// swaps them for four attribute icons, and the overlay closes by itself after 10 s. The card
// tells its row when the overlay opens and closes.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Statistics
import Hortana.PlantDetails
import Hortana.GardenPlant

Item {
    id: card
    objectName: "interactivePlantCard"

    // The catalogue plant's map, the garden (a GardenHandle) and, in the garden's rows, the
    // garden plant's map.
    property var plant: ({})
    property var garden: null
    property var gardenPlant: null
    property bool isGardenPlant: false
    // The stored name of the sort category whose badge shows.
    property string sortCategory: "overall"
    readonly property alias overlay: overlay
    readonly property bool favorite: { PlantFavorites.revision; return PlantFavorites.isFavorite(overlay.plantId) }

    signal overlayOpened()
    signal overlayClosed()

    width: 140
    height: 180

    InteractivePlantCardState {
        id: overlay
        plant: card.plant
        onOverlayOpened: card.overlayOpened()
        onOverlayClosed: card.overlayClosed()
    }

    function addOrEdit() {
        PlantDetailsModal.openAddPlantDetailsModalGuarded(card, {
            alterExistingPlant: card.isGardenPlant, garden: card.garden, plant: card.plant,
            existingPlant: card.gardenPlant || undefined, showQuestionText: false,
            onSave: function (gardenPlant) {}
        }, null)
    }
    function openDetails() {
        if (card.isGardenPlant && card.gardenPlant) {
            Destinations.activate({verb: "push", route: "GardenPlantDetailRoute",
                                   args: {gardenPlantId: card.gardenPlant.id,
                                          garden: card.garden ? card.garden.routeMap : ({}),
                                          gardenPlant: card.gardenPlant}})
        } else {
            PlantDetailsRoutes.openPaged([card.plant], 0, true)
        }
    }

    Item {
        id: face
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Rectangle { width: face.width; height: face.height; radius: 16 }
        }

        Rectangle { anchors.fill: parent; color: "#E8F5E9" }
        PersistentPlantImage {
            objectName: "interactivePlantImage"
            anchors.fill: parent
            plantId: overlay.plantId
            imageUrl: overlay.imageUrl
        }
        SortBadge {
            plant: card.plant
            category: card.sortCategory
        }

        // Beneath the overlay's buttons: a tap anywhere else opens or closes it.
        MouseArea {
            objectName: "interactivePlantCardTap"
            anchors.fill: parent
            onClicked: overlay.toggleOverlay()
        }

        Label {
            objectName: "interactivePlantCardMore"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            color: "white"
            style: Text.Raised
            styleColor: "#80000000"
            text: "more_vert"
        }

        Rectangle {
            objectName: "interactivePlantOverlay"
            anchors.fill: parent
            visible: overlay.overlayOpen
            color: Qt.rgba(0, 0, 0, 0.5)

            Grid {
                objectName: "interactivePlantActions"
                visible: !overlay.infoShown
                anchors.fill: parent
                anchors.margins: 10
                columns: 2
                spacing: 8
                readonly property real cell: (width - spacing) / 2
                readonly property real cellHeight: (height - spacing) / 2

                Repeater {
                    model: [
                        {name: "cardActionAdd", color: "#43A047", icon: "add", closeAfter: true},
                        {name: "cardActionFavorite", color: "#E53935", icon: card.favorite ? "favorite" : "favorite_border", closeAfter: true},
                        {name: "cardActionInfo", color: "#1E88E5", icon: "info", closeAfter: false},
                        {name: "cardActionDetails", color: "#FB8C00", icon: "local_florist", closeAfter: true}
                    ]
                    delegate: AbstractButton {
                        objectName: modelData.name
                        width: parent.cell
                        height: parent.cellHeight
                        background: Rectangle { radius: 8; color: modelData.color; opacity: 0.7 }
                        contentItem: Label {
                            text: modelData.icon
                            font.family: "Material Icons"
                            font.pixelSize: 26
                            font.capitalization: Font.MixedCase
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: {
                            if (modelData.name === "cardActionAdd")
                                card.addOrEdit()
                            else if (modelData.name === "cardActionFavorite")
                                PlantFavorites.toggle(card.plant)
                            else if (modelData.name === "cardActionInfo")
                                overlay.showInfo()
                            else
                                card.openDetails()
                            if (modelData.closeAfter)
                                overlay.closeOverlay()
                        }
                    }
                }
            }

            // No buttons here: a tap on the card closes the overlay.
            Item {
                objectName: "interactivePlantInfo"
                visible: overlay.infoShown
                anchors.fill: parent
                anchors.margins: 6

                SafeAssetImage {
                    objectName: "cardInfoShade"
                    anchors.left: parent.left; anchors.top: parent.top
                    width: 42; height: 42
                    path: overlay.shadeImage
                    fit: Image.PreserveAspectFit
                }
                SafeAssetImage {
                    objectName: "cardInfoPollination"
                    anchors.right: parent.right; anchors.top: parent.top
                    width: 42; height: 42
                    path: overlay.pollinationImage
                    fit: Image.PreserveAspectFit
                }
                SafeAssetImage {
                    objectName: "cardInfoGrowRate"
                    anchors.left: parent.left; anchors.bottom: parent.bottom
                    width: 42; height: 42
                    path: overlay.growRateImage
                    fit: Image.PreserveAspectFit
                }
                Item {
                    objectName: "cardInfoHeight"
                    anchors.right: parent.right; anchors.bottom: parent.bottom
                    width: 42; height: 42
                    SafeAssetImage {
                        anchors.fill: parent
                        path: "assets/images/heightAvatar.png"
                        fit: Image.PreserveAspectFit
                    }
                    Label {
                        objectName: "cardInfoHeightText"
                        anchors.centerIn: parent
                        text: overlay.heightText
                        font.bold: true
                        font.pixelSize: 14
                        color: "white"
                        style: Text.Outline
                        styleColor: "#60000000"
                    }
                    HoverHandler { id: heightHover }
                    ToolTip.visible: heightHover.hovered
                    ToolTip.text: qsTr("tHEIGHT") + ": " + overlay.heightText + "m"
                }
            }
        }
    }
}
