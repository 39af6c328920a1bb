// The canvas planner's scale: a black bar as long on screen as the distance its text names.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: root
    objectName: "scaleIndicator"

    property real barWidth: 0
    property string text: ""

    width: row.width + 8
    height: row.height + 8
    color: Qt.rgba(1, 1, 1, 0.8)
    Row {
        id: row
        x: 4
        y: 4
        spacing: 4
        Rectangle {
            objectName: "scaleBar"
            anchors.verticalCenter: parent.verticalCenter
            width: root.barWidth
            height: 2
            color: "black"
        }
        Label {
            objectName: "scaleText"
            text: root.text
            font.pixelSize: 12
            color: "black"
        }
    }
}
