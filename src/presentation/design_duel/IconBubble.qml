// A small ringed icon with its label as the tooltip.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: bubble
    property string icon
    property color colour: "white"
    property string label
    width: 32
    height: 32
    radius: 16
    color: "transparent"
    border.color: colour
    border.width: 2
    Label {
        anchors.centerIn: parent
        font.family: "Material Icons"
        font.pixelSize: 21
        color: bubble.colour
        text: bubble.icon
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: label
}
