// The attributions of a position map's tiles, bottom right over the map.
import QtQuick
import QtQuick.Controls
import Hortana.Positions

Column {
    id: root
    property bool satellite: false
    property bool contours: false

    anchors.right: parent.right
    anchors.bottom: parent.bottom
    anchors.rightMargin: 8
    anchors.bottomMargin: 8
    spacing: 2
    Repeater {
        model: PositionMaps.layers(root.satellite, root.contours)
        Label {
            objectName: "positionAttribution"
            anchors.right: parent.right
            text: modelData.attribution
            font.pixelSize: 10
            color: "black"
            padding: 4
            background: Rectangle { color: Qt.rgba(1, 1, 1, 0.7) }
        }
    }
}
