// The inner half of a sun disc at the board's side.
import QtQuick

Item {
    id: half
    property color colour: "#FFE082"
    property bool leftSide: true
    width: 24
    height: 57.6
    clip: true
    Rectangle {
        width: 48
        height: 48
        radius: 24
        x: half.leftSide ? -24 : 0
        y: (half.height - height) / 2
        color: half.colour
    }
}
