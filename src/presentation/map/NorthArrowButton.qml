// Shows the map's rotation and turns it back to north when pressed.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Map

RoundButton {
    id: root

    // The map whose rotation the arrow follows.
    property MapView map: null
    // The shown rotation in degrees; upright until the first rotation event.
    property real shownRotation: 0
    // Pressing turns the map to north unless the owner handles `pressedArrow` itself.
    property bool resetsMap: true
    signal pressedArrow()

    objectName: "northArrow"
    width: 40
    height: 40
    padding: 0
    Material.background: "white"
    Material.elevation: 2

    contentItem: Text {
        objectName: "northArrowIcon"
        text: "navigation"
        font.family: "Material Icons"
        font.pixelSize: 22
        color: Qt.rgba(0, 0, 0, 0.87)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        rotation: root.shownRotation
    }

    Connections {
        target: root.map
        function onMapEvent(event) {
            if (event.kind === MapView.Rotate || event.kind === MapView.RotateEnd)
                root.shownRotation = event.bearing
        }
    }

    onClicked: {
        root.pressedArrow()
        if (root.resetsMap && root.map)
            root.map.rotateTo(0)
    }
}
