// An animal's picture from its address through the disk cache, covering its box with
// rounded corners: a spinner while it loads, a pets icon when there is none or it fails
// (also while the picture's host cannot be reached).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root
    objectName: "animalImage"

    property string imageUrl
    property string cacheKey
    property real radius: 0
    // The pets icon's size and colour, and the box behind it.
    property real iconSize: Math.min(width, height) * 0.5
    property color iconColor: Material.hintTextColor
    property color placeholderColor: "transparent"
    property bool showSpinner: true
    property int fit: Image.PreserveAspectCrop

    readonly property bool empty: imageUrl.trim() === ""
    readonly property string status: empty ? "error" : lookup.status
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2

    CachedPhotoLookup {
        id: lookup
        cacheKey: root.cacheKey !== "" ? root.cacheKey : root.imageUrl
        imageUrl: root.empty ? "" : root.imageUrl
        limit: ImageSources.decodeSize(Math.max(root.width, root.height), root.pixelRatio)
    }

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: root.radius
        visible: false
    }
    Item {
        id: content
        anchors.fill: parent
        layer.enabled: root.radius > 0
        layer.effect: OpacityMask { maskSource: shape }
        Rectangle {
            anchors.fill: parent
            color: root.placeholderColor
            visible: root.status !== "ready"
        }
        Image {
            objectName: "animalImagePicture"
            anchors.fill: parent
            visible: root.status === "ready"
            source: root.status === "ready" ? lookup.file : ""
            fillMode: root.fit
            asynchronous: true
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: Math.min(40, root.width)
        height: width
        visible: root.showSpinner && root.status === "pending"
        running: visible
    }
    Label {
        objectName: "animalImagePlaceholder"
        anchors.centerIn: parent
        visible: root.status === "error"
        text: "pets"
        font.family: "Material Icons"
        font.pixelSize: root.iconSize
        color: root.iconColor
    }
}
