// The first of its pictures that loads, fitted whole; when none does, the fallback.
// Pictures the app lacks are passed over without trying them.
import QtQuick
import Hortana.Core

Item {
    id: chain
    property var paths: []
    property Component fallback
    // The picture being tried; paths.length once every one has failed.
    property int tried: 0
    readonly property string shownPath: tried < paths.length ? paths[tried] : ""

    function skipMissing() {
        while (tried < paths.length && ImageSources.resolve(paths[tried]) === "")
            tried = tried + 1
    }
    onPathsChanged: { tried = 0; skipMissing() }
    Component.onCompleted: skipMissing()

    Image {
        id: picture
        objectName: "chainedImagePicture"
        anchors.fill: parent
        visible: status === Image.Ready
        source: chain.shownPath === "" ? "" : ImageSources.resolve(chain.shownPath)
        fillMode: Image.PreserveAspectFit
        smooth: true
        onStatusChanged: if (status === Image.Error) { chain.tried = chain.tried + 1; chain.skipMissing() }
    }
    Loader {
        objectName: "chainedImageFallback"
        anchors.fill: parent
        active: chain.tried >= chain.paths.length
        sourceComponent: chain.fallback
    }
}
