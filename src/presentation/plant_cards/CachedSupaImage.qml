// One photo from its address through the photo cache under `cacheKey`, decoded and kept
// no larger than the longer side it fills; the plant's placeholder when it fails.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root
    objectName: "cachedSupaImage"

    property string cacheKey
    property string imageUrl
    property var plant: ({})
    // Image.PreserveAspectCrop is "cover".
    property int fit: Image.PreserveAspectCrop

    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2
    readonly property bool empty: imageUrl.trim() === ""
    readonly property int limit: width >= height ? ImageSources.decodeSize(width, pixelRatio)
                                                 : ImageSources.decodeSize(height, pixelRatio)
    readonly property string status: empty ? "error" : lookup.status

    // Checked once the creator has set the address.
    Component.onCompleted: Qt.callLater(() => {
        if (root.empty)
            Log.debug("images", "Empty imageUrl for " + (view.values.nameLatin || "") + ", using placeholder")
    })

    PlantView { id: view; plant: root.plant }

    CachedPhotoLookup {
        id: lookup
        cacheKey: root.cacheKey
        imageUrl: root.empty ? "" : root.imageUrl
        limit: root.limit
    }

    BusyIndicator {
        objectName: "cachedImageLoading"
        anchors.centerIn: parent
        visible: root.status === "pending"
        running: visible
    }

    Loader {
        objectName: "cachedImagePlaceholder"
        anchors.fill: parent
        active: root.status === "error"
        sourceComponent: PlantPlaceholder { plant: root.plant }
    }

    Image {
        objectName: "cachedImagePicture"
        anchors.fill: parent
        visible: root.status === "ready"
        source: root.status === "ready" ? lookup.file : ""
        fillMode: root.fit
        asynchronous: true
        cache: true
    }
}
