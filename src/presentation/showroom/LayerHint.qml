// The selected layer's label over the board: its emoji, key and slot count.
import QtQuick
import Hortana.Core

Rectangle {
    id: hint
    property var shownLayer: ({})
    property color accent: "#49E6FF"

    visible: shownLayer.text !== undefined
    width: row.implicitWidth + 16
    height: row.implicitHeight + 10
    radius: 10
    color: Qt.rgba(0, 0, 0, 0.55)
    border.width: 0.8
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.50)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        ShowroomEmoji {
            plainText: hint.shownLayer.iconEmoji || ""
            font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "showroomLayerHintText"
            text: hint.shownLayer.text || ""
            color: "white"
            font.pixelSize: 11
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
