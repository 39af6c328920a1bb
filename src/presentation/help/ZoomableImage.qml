// A picture that a pinch or the mouse wheel enlarges and shrinks without limit, drawn centred
// at its scale; it does not pan. A new one starts at scale 1.
import QtQuick
import Hortana.Core

Item {
    id: zoomable
    objectName: "zoomableImage"
    property string path
    // The scale now, and the scale when the present pinch began.
    property real currentScale: 1
    property real startScale: 1
    // The picture's height for its width (the world map's is 2000 × 1110).
    property real aspect: 1110 / 2000
    clip: true
    implicitHeight: width * aspect

    SafeAssetImage {
        id: picture
        objectName: "zoomableImagePicture"
        width: zoomable.width
        height: zoomable.width * zoomable.aspect
        anchors.centerIn: parent
        path: zoomable.path
        fit: Image.PreserveAspectFit
        scale: zoomable.currentScale
    }

    PinchHandler {
        objectName: "zoomablePinch"
        // The picture's scale follows the gesture through the handler's own numbers only.
        target: null
        onActiveChanged: if (active) zoomable.startScale = zoomable.currentScale
        onActiveScaleChanged: if (active) zoomable.currentScale = zoomable.startScale * activeScale
    }
    WheelHandler {
        objectName: "zoomableWheel"
        target: null
        onWheel: function(event) {
            zoomable.currentScale = zoomable.currentScale * Math.pow(1.1, event.angleDelta.y / 120)
        }
    }
}
