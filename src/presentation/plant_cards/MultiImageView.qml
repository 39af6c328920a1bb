// The photo gallery: a blurred backdrop of the current photo, a dim layer, the whole
// current photo (swiped or Left/Right keys), and a thumbnail strip from two photos on.
// Every photo is fetched once; the backdrop, photo and thumbnail show the same file.
// Without photos, or when the current one cannot be loaded, it says so instead.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards

FocusScope {
    id: root
    objectName: "multiImageView"

    property var images: []
    property var plant: ({})
    property real backgroundDim: 0.25
    property real thumbnailDim: 0.55

    readonly property alias index: gallery.index
    readonly property alias hasImages: gallery.hasImages
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2
    readonly property int limit: ImageSources.decodeSize(Math.max(width, height), pixelRatio)

    ImageViewModel {
        id: gallery
        objectName: "imageViewModel"
        images: root.images
    }

    // One cached photo per address.
    Instantiator {
        id: photos
        model: root.images
        delegate: CachedPhotoLookup {
            required property string modelData
            cacheKey: modelData
            imageUrl: modelData
            limit: root.limit
        }
    }
    function fileAt(i) {
        const photo = i >= 0 ? photos.objectAt(i) : null
        return photo && photo.status === "ready" ? photo.file : ""
    }
    function statusAt(i) {
        const photo = i >= 0 ? photos.objectAt(i) : null
        return photo ? photo.status : "pending"
    }
    readonly property string currentFile: { gallery.index; photos.count; return fileAt(gallery.index) }

    clip: true
    activeFocusOnTab: true
    Keys.onLeftPressed: gallery.previous()
    Keys.onRightPressed: gallery.next()

    // 1. Backdrop: the photo covering the box at 1.1 ×, blurred on a quarter-size copy.
    Item {
        id: backdrop
        objectName: "galleryBackdrop"
        anchors.fill: parent
        visible: gallery.hasImages
        Image {
            id: small
            width: Math.max(1, root.width / 4) * 1.1
            height: Math.max(1, root.height / 4) * 1.1
            visible: false
            source: root.currentFile
            sourceSize.width: ImageSources.decodeSize(Math.max(width, height), 1)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        GaussianBlur {
            objectName: "galleryBlur"
            anchors.centerIn: parent
            width: small.width
            height: small.height
            scale: 4
            source: small
            // Sigma 18 at full size is 4.5 on the quarter-size copy.
            deviation: 4.5
            radius: 9
            samples: 19
            opacity: small.status === Image.Ready ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 500 } }
        }
    }

    // 2. Dim layer, always.
    Rectangle {
        objectName: "galleryDim"
        anchors.fill: parent
        color: "black"
        opacity: root.backgroundDim
    }

    // 3. The current photo, whole, cross-fading from the previous one.
    Item {
        id: stage
        objectName: "galleryPhoto"
        anchors.fill: parent
        visible: gallery.hasImages
        property string shown: root.currentFile
        onShownChanged: {
            leaving.source = arriving.source
            leaving.opacity = 1
            arriving.opacity = 0
            arriving.source = shown
            fade.restart()
        }
        Image {
            id: leaving
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Image {
            id: arriving
            objectName: "galleryCurrentImage"
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        ParallelAnimation {
            id: fade
            NumberAnimation { target: arriving; property: "opacity"; to: 1; duration: 500 }
            NumberAnimation { target: leaving; property: "opacity"; to: 0; duration: 500 }
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: { gallery.index; photos.count; return root.statusAt(gallery.index) === "pending" }
            running: visible
        }
        DragHandler {
            id: swipe
            objectName: "gallerySwipe"
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            property real lastVelocity: 0
            onCentroidChanged: if (active) lastVelocity = centroid.velocity.x
            onActiveChanged: {
                if (active) {
                    root.forceActiveFocus()
                    lastVelocity = 0
                } else {
                    gallery.swipeEnded(lastVelocity)
                }
            }
        }
    }

    // A plant without photos, or a photo that could not be fetched.
    Column {
        objectName: "galleryEmpty"
        readonly property bool failed: { gallery.index; photos.count; return gallery.hasImages && root.statusAt(gallery.index) === "error" }
        visible: !gallery.hasImages || failed
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 48
            text: "hide_image"
            color: "white"
        }
        Label {
            objectName: "galleryEmptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: 16
            text: parent.failed ? qsTr("tPLANT_PHOTO_NOT_LOADED") : qsTr("tNO_PLANT_PHOTOS")
        }
    }

    // 4. Thumbnail strip from two photos on.
    Item {
        id: strip
        objectName: "galleryStrip"
        visible: root.images.length >= 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        height: 100

        ToolButton {
            id: back
            objectName: "galleryBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: "arrow_back_ios"
            Material.foreground: "white"
            onClicked: gallery.previous()
        }
        ListView {
            id: thumbnails
            objectName: "galleryThumbnails"
            anchors.left: back.right
            anchors.right: forward.left
            height: parent.height
            orientation: ListView.Horizontal
            clip: true
            model: root.images.length
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                id: cell
                required property int index
                readonly property bool current: index === gallery.index
                objectName: "galleryThumbnail"
                width: 150
                height: 100
                Image {
                    anchors.centerIn: parent
                    width: Math.min(250, cell.width)
                    height: cell.current ? 100 : 85
                    Behavior on height { NumberAnimation { duration: 200 } }
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    source: { photos.count; return root.fileAt(cell.index) }
                    clip: true
                    Rectangle {
                        anchors.fill: parent
                        color: "black"
                        opacity: cell.current ? 0 : root.thumbnailDim
                    }
                }
                TapHandler { onTapped: gallery.select(cell.index) }
            }
            NumberAnimation { id: scroll; target: thumbnails; property: "contentX"; duration: 300; easing.type: Easing.InBounce }
            Connections {
                target: gallery
                function onIndexChanged() {
                    if (gallery.index < 0 || thumbnails.contentWidth <= thumbnails.width)
                        return
                    const centre = gallery.index * 150 + 75 - thumbnails.width / 2
                    scroll.to = Math.max(0, Math.min(centre, thumbnails.contentWidth - thumbnails.width))
                    scroll.restart()
                }
            }
        }
        ToolButton {
            id: forward
            objectName: "galleryForward"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            text: "arrow_forward_ios"
            Material.foreground: "white"
            onClicked: gallery.next()
        }
    }
}
