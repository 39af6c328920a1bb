// A plant's photo gallery: every photo of its eight lists, fruit tree first.
import QtQuick
import Hortana.PlantCards
import Hortana.Core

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
        Log.debug("images", "First: " + (v.cardUrls || []).length + ", " + (v.cardUrls || []))
        Log.debug("images", "Second: " + (v.barkUrls || []).length + ", " + (v.barkUrls || []))
        Log.debug("images", "Third: " + (v.leafUrls || []).length + ", " + (v.leafUrls || []))
    }

    MultiImageView {
        anchors.fill: parent
        images: root.extraImageUrls
        plant: root.plant
        backgroundDim: 0.25
        thumbnailDim: 0.55
    }
}
