// A climber or fungus beside the tree: a dark disc with the plant's picture.
import QtQuick

Rectangle {
    id: chip
    property int plantId: 0
    property bool selected: false
    property color accent: "#49E6FF"
    property color selection: "#FFE070"

    radius: width / 2
    color: Qt.rgba(0, 0, 0, 0.40)
    border.width: selected ? 2 : 1.2
    border.color: selected ? selection : Qt.rgba(accent.r, accent.g, accent.b, 0.85)

    PlantBillboard {
        anchors.centerIn: parent
        width: parent.width * 0.7
        height: parent.height * 0.7
        plantId: chip.plantId
    }
}
