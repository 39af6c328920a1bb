// A plant drawn in a card design: the grid form (each photo design its own photo card) or
// the details form (every photo design the gallery). Designs another module builds are
// looked up by name; until it is in the app, the plant's plain face stands in.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "designFace"

    property var plant: ({})
    property int design: CardDesigns.HortaplayTCG
    // True in the details page's card area.
    property bool details: false

    // The design's component type, by value.
    readonly property var designTypes: ["PlantDetailsHortaplayTCGCard", "PlantDetailsCapFront", "PlantDetailsCircle",
        "PlantPhotoCardFruit", "PlantPhotoCardBlossomF", "PlantDetailsHortanaCard", "PlantDetailsMandala",
        "PlantPhotoCardFruit", "PlantPhotoCardCircle"]
    readonly property bool photoDesign: design === CardDesigns.PhotoFruit || design === CardDesigns.PhotoBlossomF
                                        || design === CardDesigns.Photo || design === CardDesigns.PhotoCircle
    readonly property string typeName: details && photoDesign ? "PlantPictureViewCard" : designTypes[design] || ""
    readonly property url found: CardSlots.find(typeName)

    Loader {
        id: face
        objectName: "designFaceLoader"
        anchors.centerIn: parent
        // Photo in the grid: the fruit card, made smaller to fit and never larger.
        width: root.design === CardDesigns.Photo && !root.details ? Math.min(root.width, root.height * 4 / 3) : root.width
        height: root.design === CardDesigns.Photo && !root.details ? width * 3 / 4 : root.height
        source: root.found
        onLoaded: {
            item.plant = Qt.binding(() => root.plant)
            if (root.design === CardDesigns.Mandala && item.hasOwnProperty("faceScale"))
                item.faceScale = 0.9
        }
    }
    // Made only where it stands in: a design's card would hide it, yet it would read the
    // plant and load its photo for every card of a grid.
    Loader {
        anchors.fill: parent
        active: root.found.toString() === ""
        sourceComponent: PlantFace { plant: root.plant }
    }
}
