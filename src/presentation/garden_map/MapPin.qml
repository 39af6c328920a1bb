// A pin or a text placed on a map point, following the camera.
import QtQuick
import Hortana.Map

Item {
    id: root

    property MapView map: null
    property real latitude
    property real longitude
    property color color: "#F44336"
    // With a text the item is a label instead of a pin.
    property string text

    readonly property point at: {
        if (!map || !map.ready)
            return Qt.point(-1000, -1000)
        map.latitude; map.longitude; map.zoom; map.bearing; map.width; map.height
        return map.project(latitude, longitude)
    }
    x: at.x - width / 2
    y: text !== "" ? at.y - height / 2 : at.y - height
    width: text !== "" ? label.implicitWidth + 12 : 36
    height: text !== "" ? label.implicitHeight + 6 : 36

    Text {
        visible: root.text === ""
        anchors.centerIn: parent
        text: "location_on"
        font.family: "Material Icons"
        font.pixelSize: 36
        color: root.color
        style: Text.Outline
        styleColor: "white"
    }
    Rectangle {
        visible: root.text !== ""
        anchors.fill: parent
        radius: 6
        color: Qt.rgba(1, 1, 1, 0.9)
        border.color: Qt.rgba(0, 0, 0, 0.2)
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            font.bold: true
            font.pixelSize: 13
            color: "black"
        }
    }
}
