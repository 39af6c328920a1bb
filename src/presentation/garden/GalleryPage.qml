// Pictures full screen, one at a time, on black: swipe or use the arrow keys to page, Esc
// closes. Opened for a garden, the current picture can become its cover or leave the gallery.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Shell
import Hortana.Garden

Page {
    id: page
    objectName: "galleryPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property alias galleryState: gallery
    readonly property string logo: "assets/logos/Hortana_logo-solo2.png"

    GalleryPageState {
        id: gallery
        imageUrls: page.routeArgs.imageUrls || []
        initialIndex: page.routeArgs.initialIndex || 0
        garden: page.routeArgs.garden || ({})
    }

    signal closeRequested()

    function close() {
        closeRequested()
        if (AppRoot.router)
            AppRoot.router.maybePopPage()
    }

    background: Rectangle { color: "black" }
    focus: true
    Keys.onLeftPressed: gallery.currentIndex = Math.max(0, gallery.currentIndex - 1)
    Keys.onRightPressed: gallery.currentIndex = Math.min(gallery.images.length - 1, gallery.currentIndex + 1)
    Keys.onEscapePressed: page.close()
    Component.onCompleted: forceActiveFocus()

    ListView {
        id: carousel
        objectName: "galleryCarousel"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 300
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: gallery.images
        // The state holds the index; a swipe hands the page it ended on back to it.
        currentIndex: gallery.currentIndex
        onMovementEnded: {
            gallery.currentIndex = indexAt(contentX + width / 2, height / 2)
            ticker.restart()
        }
        delegate: Item {
            id: entry
            objectName: "galleryEntry"
            required property int index
            readonly property string source: gallery.sources[index] || ""
            width: carousel.width
            height: carousel.height

            Image {
                id: backdrop
                anchors.fill: parent
                visible: entry.source !== "" && status === Image.Ready
                source: ImageSources.resolve(entry.source)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            FastBlur {
                anchors.fill: backdrop
                visible: backdrop.visible
                source: backdrop
                radius: 56
            }
            Rectangle {
                anchors.fill: parent
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Image {
                id: picture
                objectName: "galleryPicture"
                anchors.fill: parent
                anchors.margins: 24
                visible: entry.source !== "" && status !== Image.Error
                source: ImageSources.resolve(entry.source)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            SafeAssetImage {
                objectName: "galleryLogo"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height) * 0.4
                height: width
                visible: entry.source === "" || picture.status === Image.Error
                path: page.logo
                fit: Image.PreserveAspectFit
            }
        }
    }

    CarouselTicker {
        id: ticker
        objectName: "galleryTicker"
        interval: 15000
        running: gallery.images.length > 1
        onTick: gallery.currentIndex = (gallery.currentIndex + 1) % gallery.images.length
    }

    ToolButton {
        objectName: "galleryClose"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 8
        text: "close"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 26
        Material.foreground: "grey"
        onClicked: page.close()
    }
    Row {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 32
        visible: gallery.hasGarden
        ToolButton {
            objectName: "galleryDelete"
            enabled: gallery.canDelete
            text: "delete"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 26
            Material.foreground: Qt.rgba(0.55, 0, 0, 0.5)
            ToolTip.visible: hovered
            ToolTip.text: "Delete image"
            onClicked: gallery.deleteCurrentImage()
        }
        ToolButton {
            objectName: "gallerySetCover"
            enabled: gallery.canSetCover
            text: "add_home"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 26
            Material.foreground: "white"
            ToolTip.visible: hovered
            ToolTip.text: "Set as cover"
            onClicked: gallery.setAsCover()
        }
    }
}
