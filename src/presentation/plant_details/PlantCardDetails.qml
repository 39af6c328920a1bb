// The grid result card: the plant in the active card design (every grid card follows the
// one design), its photo credit over the top. A tap opens the paged details; after a long
// press (or a right click) the next tap toggles the favourite instead.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.PlantCards
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantCardDetails"

    property var plants: []
    property int index: 0
    // Set by a long press; the next tap uses it. Nothing on the card shows it.
    property bool favoriteMode: false
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property int design: CardDesigns.activeDesign
    readonly property real aspectRatio: design === CardDesigns.HortaplayTCG ? 5 / 7
        : design === CardDesigns.Cap || design === CardDesigns.Circle || design === CardDesigns.PhotoCircle ? 1
        : design === CardDesigns.Hortanacard ? 0.6 : 2 / 3

    PlantView { id: view; plant: root.plant }

    implicitWidth: 240
    implicitHeight: 320

    // A soft shadow for the card's elevation.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(root.Material.backgroundColor.r, root.Material.backgroundColor.g, root.Material.backgroundColor.b, 0.5)

        Item {
            id: face
            objectName: "gridCardFace"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * root.aspectRatio)
            height: width / root.aspectRatio
            clip: true
            DesignFace {
                anchors.fill: parent
                plant: root.plant
                design: root.design
            }
        }
        PlantPhotoCreditLabel {
            objectName: "gridCardCredit"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 6
            credit: view.values.credit || ({})
        }
    }

    function tap() {
        if (root.favoriteMode) {
            PlantFavorites.toggle(root.plant)
            root.favoriteMode = false
            return
        }
        // The grid follows the active design: opening a plant here keeps it. A long result
        // list, whose plants are filled in only as they are shown, opens its details itself.
        if (root.plants.openPaged)
            root.plants.openPaged(root.index, false)
        else
            PlantDetailsRoutes.openPaged(root.plants, root.index, false)
    }

    TapHandler {
        objectName: "gridCardTap"
        acceptedButtons: Qt.LeftButton
        onTapped: root.tap()
        onLongPressed: root.favoriteMode = !root.favoriteMode
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.favoriteMode = !root.favoriteMode
    }
}
