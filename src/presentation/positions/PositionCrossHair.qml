// The red plus sign fixed at a position map's centre, where "setPoint" sets a point.
import QtQuick
import QtQuick.Controls
import Hortana.Positions

Label {
    objectName: "crossHair"
    anchors.centerIn: parent
    text: "add"
    font.family: "Material Icons"
    font.pixelSize: 32
    color: "#E53935"
}
