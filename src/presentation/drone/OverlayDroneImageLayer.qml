// One stored drone photo over the map's tiles: at its centre, size and angle, with its
// opacity, brightness and colour mask, following every pan, zoom and turn of the map. It
// only draws; pointer events pass through to the map.
import QtQuick
import Hortana.Map
import Hortana.Drone

Item {
    id: overlay
    objectName: "droneOverlay"

    required property MapView map
    property string reference
    property string geodata
    // Absent values (undefined) take their defaults.
    property var scaleX
    property var scaleY
    property var layerRotation
    property var layerOpacity
    property string maskColor
    property var maskTolerance
    property var brightness

    readonly property alias droneState: overlayState

    anchors.fill: parent
    enabled: false

    DroneOverlayState {
        id: overlayState
        map: overlay.map
        reference: overlay.reference
        geodata: overlay.geodata
        scaleX: overlay.scaleX
        scaleY: overlay.scaleY
        rotation: overlay.layerRotation
        opacity: overlay.layerOpacity
        maskColor: overlay.maskColor
        maskTolerance: overlay.maskTolerance
        brightness: overlay.brightness
    }

    Image {
        id: picture
        visible: false
        source: overlayState.source
        asynchronous: true
        cache: false
        smooth: true
        mipmap: true
    }

    DroneBrightnessFilter {
        objectName: "droneOverlayPicture"
        source: picture
        brightness: overlayState.drawnBrightness
        visible: overlayState.shown && picture.status === Image.Ready
        x: overlayState.boxX
        y: overlayState.boxY
        width: overlayState.boxWidth
        height: overlayState.boxHeight
        opacity: overlayState.drawnOpacity
        rotation: overlayState.angleDegrees
    }
}
