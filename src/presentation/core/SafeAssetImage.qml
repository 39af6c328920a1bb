// The one way screens show a picture given as a text path (an asset, a web
// address or a public storage object). It never fails visibly: a spinner box
// while loading, the fallback path on an error, else a neutral no-image box.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: root

    property string path
    property string fallbackPath
    // Image.PreserveAspectCrop is "cover", Image.PreserveAspectFit "contain".
    property int fit: Image.PreserveAspectCrop
    // A backdrop that fills a page is shown as it is from the first frame: read before the
    // frame is drawn and not faded in over the page's own (light) background.
    property bool immediate: false

    readonly property string primary: path.trim() !== "" ? path.trim() : fallbackPath.trim()
    readonly property string secondary: path.trim() !== "" ? fallbackPath.trim() : ""
    // The primary picture failed to load, or names nothing loadable (an asset the app
    // lacks, a storage name that leaves its bucket): the fallback shows instead, if any.
    property bool primaryFailed: false
    // Resolved once: a resolution looks the asset up in the resources.
    readonly property string primaryAddress: primary !== "" ? ImageSources.resolve(primary) : ""
    readonly property bool primaryUnresolved: primary !== "" && primaryAddress === ""
    readonly property bool usingFallback: (primaryFailed || primaryUnresolved) && secondary !== ""
    readonly property string current: usingFallback ? secondary : primary
    readonly property string address: usingFallback ? ImageSources.resolve(secondary) : primaryAddress
    readonly property bool unresolved: current !== "" && address === ""
    readonly property bool unavailable: current === ""
                                        || ((picture.status === Image.Error || unresolved) && (usingFallback || secondary === ""))
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 2

    onPrimaryChanged: primaryFailed = false
    // "web", "asset" or "storage": only the log lines tell it, so it is not kept for every picture.
    function kind() {
        return ImageSources.kindOf(current)
    }
    onUnresolvedChanged: if (unresolved) Log.debug("images", (kind() === "asset" ? "Asset not found: " : "Not a loadable image: ") + current)
    implicitWidth: 40
    implicitHeight: 40

    Image {
        id: picture
        objectName: "safeImagePicture"
        anchors.fill: parent
        source: root.address
        fillMode: root.fit
        asynchronous: !root.immediate
        cache: true
        sourceSize.width: ImageSources.decodeSize(root.width, root.pixelRatio)
        sourceSize.height: ImageSources.decodeSize(root.height, root.pixelRatio)
        opacity: status === Image.Ready ? 1 : 0
        Behavior on opacity { enabled: !root.immediate; NumberAnimation { duration: 200 } }
        onStatusChanged: {
            if (status === Image.Loading) {
                if (root.kind() === "storage")
                    Log.debug("images", "Resolved storage image → " + source)
                else
                    Log.debug("images", (root.kind() === "asset" ? "Loading asset image: " : "Loading network image: ")
                                  + root.current)
            } else if (status === Image.Error) {
                if (root.kind() === "storage")
                    console.error("Failed to load storage image", source)
                else if (root.kind() === "asset")
                    Log.debug("images", "Asset not found: " + root.current)
                else
                    Log.debug("images", "Failed to load network image: " + root.current)
                if (!root.usingFallback)
                    root.primaryFailed = true
            }
        }
    }

    // The loading box while the picture loads, or the unavailable box, made only while one shows:
    // most pictures are never missing, and one already decoded (an icon every card of a list
    // shows) is ready without loading. The loading box waits for the loading itself: a picture
    // starts loading only once it is complete, and a box made before that for one ready from the
    // cache would go at once.
    Loader {
        anchors.fill: parent
        active: root.unavailable || picture.status === Image.Loading
        sourceComponent: root.unavailable ? SafeImageBoxes.unavailable : SafeImageBoxes.loading
    }
}
