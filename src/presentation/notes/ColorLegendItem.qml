// One meaning colour of the note links: a dot and its name.
import QtQuick
import QtQuick.Controls

Row {
    property color color: "grey"
    property string label
    property real dotSize: 11
    property real textSize: 12

    spacing: 4
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.dotSize
        height: width
        radius: width / 2
        color: parent.color
    }
    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: parent.label
        font.pixelSize: parent.textSize
    }
}
