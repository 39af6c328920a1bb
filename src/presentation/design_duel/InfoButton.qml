// The info icon in a dark circle that opens a cell's field rules.
import QtQuick
import QtQuick.Controls

AbstractButton {
    id: button
    property real iconSize: 16
    width: iconSize + 8
    height: width
    background: Rectangle { radius: width / 2; color: Qt.rgba(0, 0, 0, 0.6) }
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Material Icons"
        font.pixelSize: button.iconSize
        color: "white"
        text: "info"
    }
}
