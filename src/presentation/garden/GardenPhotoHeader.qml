// The photo header of a garden's page: the photos of the garden's notes in a carousel
// that enlarges its centre and turns every 15 seconds from two photos on, the garden-type
// picture without photos or connection, and the shortcut buttons over it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Garden
import Hortana.Neighbours

Item {
    id: header
    objectName: "gardenPhotoHeader"

    // {photoId, path} per photo; an empty list shows one page of the garden-type picture.
    property var photos: []
    property bool online: false
    property string gardenTypeName
    property bool owning: true
    readonly property var pages: photos.length > 0 ? photos : [{photoId: "", path: ""}]
    readonly property string typePicture: "assets/photos/gt_" + gardenTypeName + ".jpg"
    readonly property alias currentIndex: carousel.currentIndex

    signal addPhotos()
    signal openGallery()
    signal swipePlants()
    signal exportGarden()
    signal openMap()

    implicitHeight: 250
    clip: true

    PathView {
        id: carousel
        objectName: "photoCarousel"
        anchors.fill: parent
        model: header.pages
        pathItemCount: Math.min(3, header.pages.length)
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        interactive: header.pages.length > 1
        onMovementEnded: ticker.restart()
        path: Path {
            startX: header.pages.length > 1 ? -header.width * 0.3 : header.width / 2
            startY: header.height / 2
            PathAttribute { name: "pageScale"; value: 0.85 }
            PathLine { x: header.width / 2; y: header.height / 2 }
            PathAttribute { name: "pageScale"; value: 1.0 }
            PathLine { x: header.pages.length > 1 ? header.width * 1.3 : header.width / 2; y: header.height / 2 }
            PathAttribute { name: "pageScale"; value: 0.85 }
        }
        delegate: Item {
            id: page
            objectName: "photoCarouselPage"
            required property var modelData
            required property int index
            readonly property bool showPhoto: modelData.photoId !== "" && header.online && !photo.failed
            width: header.width
            height: header.height
            scale: PathView.pageScale !== undefined ? PathView.pageScale : 1
            z: PathView.isCurrentItem ? 1 : 0

            SafeAssetImage {
                objectName: "photoCarouselTypePicture"
                anchors.fill: parent
                visible: !page.showPhoto
                path: header.typePicture
                fallbackPath: "assets/logos/Hortana_logo-solo2.png"
                fit: Image.PreserveAspectCrop
            }
            NotePhotoImage {
                id: photo
                objectName: "photoCarouselPhoto"
                readonly property bool failed: shown === "broken"
                anchors.fill: parent
                visible: page.showPhoto
                photoId: header.online ? page.modelData.photoId : ""
            }
        }
    }

    CarouselTicker {
        id: ticker
        objectName: "photoCarouselTicker"
        interval: 15000
        running: header.pages.length >= 2
        onTick: carousel.incrementCurrentIndex()
    }

    component HeaderButton: RoundButton {
        id: headerButton
        property string iconName
        property string tooltipKey
        width: 44
        height: 44
        padding: 0
        hoverEnabled: true
        Material.background: Qt.rgba(0, 0, 0, 0.45)
        ToolTip.visible: hovered
        ToolTip.text: qsTr(tooltipKey)
        contentItem: Label {
            text: headerButton.iconName
            font.family: "Material Icons"
            font.pixelSize: 24
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    FutureModeToggleButton {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 12
    }
    HeaderButton {
        objectName: "headerAddPhotos"
        visible: header.owning
        iconName: "photo_camera"
        tooltipKey: "tADD_PHOTOS"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        onClicked: header.addPhotos()
    }
    HeaderButton {
        objectName: "headerGallery"
        iconName: "photo_library"
        tooltipKey: "tGALLERY"
        anchors.right: parent.right
        anchors.rightMargin: 12 + 70
        anchors.top: parent.top
        anchors.topMargin: 12
        onClicked: header.openGallery()
    }
    HeaderButton {
        objectName: "headerSwipePlants"
        iconName: "swipe"
        tooltipKey: "tSWIPE_PLANTS"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 12
        onClicked: header.swipePlants()
    }
    HeaderButton {
        objectName: "headerExport"
        iconName: "download"
        tooltipKey: "tEXPORT"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        onClicked: header.exportGarden()
    }
    HeaderButton {
        objectName: "headerMap"
        iconName: "design_services"
        tooltipKey: "tMAP"
        anchors.right: parent.right
        anchors.rightMargin: 12 + 70
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        onClicked: header.openMap()
    }
}
