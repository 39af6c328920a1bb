// A picture of one of the map page's round buttons: a shadowed circle with its icon.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

Item {
    id: preview
    objectName: "mapButtonPreview"
    property string icon
    property color background: "#03A9F4"
    property color iconColor: "white"
    property real size: 52
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: preview.background
        layer.enabled: true
        layer.effect: DropShadow {
            verticalOffset: 2
            radius: 4
            samples: 9
            color: Qt.rgba(0, 0, 0, 0.26)
        }
    }
    Label {
        anchors.centerIn: parent
        font.family: "Material Icons"
        font.pixelSize: 26
        color: preview.iconColor
        text: preview.icon
    }
}
