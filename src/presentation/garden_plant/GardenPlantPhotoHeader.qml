// The photo carousel of a garden plant's page: the photos of the plant's notes, turning
// by itself from two photos on, or the plant's own picture when there is none or a
// photo fails to load.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Garden
import Hortana.GardenPlant

Item {
    id: header
    objectName: "gardenPlantPhotoHeader"

    // {photoId, path} per note photo.
    property var photos: []
    property GardenPlantHandle plant: null
    readonly property var pages: photos.length > 0 ? photos : [{photoId: "", path: ""}]
    readonly property bool autoPlays: photos.length >= 2
    readonly property alias currentIndex: carousel.currentIndex

    clip: true

    ListView {
        id: carousel
        objectName: "gardenPlantCarousel"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        interactive: header.pages.length > 1
        model: header.pages
        onMovementEnded: ticker.restart()
        delegate: Item {
            id: slide
            objectName: "gardenPlantCarouselPage"
            required property var modelData
            width: carousel.width
            height: carousel.height
            readonly property bool showsPhoto: modelData.photoId !== "" && photo.shown !== "broken"

            PersistentPlantImage {
                objectName: "gardenPlantCarouselPlantImage"
                anchors.fill: parent
                visible: !slide.showsPhoto
                plantId: header.plant ? header.plant.plantId : 0
                imageUrl: header.plant ? header.plant.priorityImageUrl : ""
            }
            NotePhotoImage {
                id: photo
                objectName: "gardenPlantCarouselPhoto"
                anchors.fill: parent
                visible: slide.showsPhoto
                photoId: slide.modelData.photoId
                opacity: shown === "image" ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
            BusyIndicator {
                width: 24
                height: 24
                anchors.centerIn: parent
                visible: slide.modelData.photoId !== "" && photo.shown === "loading"
                running: visible
            }
        }
    }

    CarouselTicker {
        id: ticker
        objectName: "gardenPlantCarouselTicker"
        interval: 5000
        running: header.autoPlays
        onTick: carousel.currentIndex = (carousel.currentIndex + 1) % header.pages.length
    }
}
