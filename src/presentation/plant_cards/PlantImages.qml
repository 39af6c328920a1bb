// A plant's photo gallery: every photo of its eight lists, fruit tree first.
import QtQuick
import Hortana.PlantCards

Item {
    id: root
    objectName: "plantImages"

    property var plant: ({})

    PlantView { id: view; plant: root.plant }
    // Filled once, when the gallery is made.
    readonly property var extraImageUrls: view.values.galleryUrls || []

    // Debug lines only: the addresses carry signing tokens.
    Component.onCompleted: {
        const v = view.values
        console.debug("First: " + (v.cardUrls || []).length + ", " + (v.cardUrls || []))
        console.debug("Second: " + (v.barkUrls || []).length + ", " + (v.barkUrls || []))
        console.debug("Third: " + (v.leafUrls || []).length + ", " + (v.leafUrls || []))
    }

    MultiImageView {
        anchors.fill: parent
        images: root.extraImageUrls
        plant: root.plant
        backgroundDim: 0.25
        thumbnailDim: 0.55
    }
}
