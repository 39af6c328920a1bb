// Icons pinned to points of a map: a handful of positions, each a glyph in a box
// centred on its point, following the camera.
import QtQuick
import QtQuick.Controls
import Hortana.Map
import Hortana.Positions

Item {
    id: root
    property MapView map
    // [{latitude, longitude}, ...]
    property var points: []
    property string glyph: "place"
    property color color: "#1E88E5"
    property real glyphSize: 30
    property real box: 30
    property string pinName: "positionPin"

    anchors.fill: parent
    Repeater {
        model: root.points
        Label {
            objectName: root.pinName
            readonly property point at: {
                root.map.latitude; root.map.longitude; root.map.zoom; root.map.width; root.map.height
                return root.map.project(modelData.latitude, modelData.longitude)
            }
            x: at.x - width / 2
            y: at.y - height / 2
            width: root.box
            height: root.box
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.glyph
            font.family: "Material Icons"
            font.pixelSize: root.glyphSize
            color: root.color
        }
    }
}
