// A small label of a plant card, white bold text on its colour.
import QtQuick
import QtQuick.Controls

Rectangle {
    property alias text: label.text
    width: label.implicitWidth + 10
    height: label.implicitHeight + 4
    radius: 4
    Label {
        id: label
        anchors.centerIn: parent
        color: "white"
        font.bold: true
        font.pixelSize: 10
    }
}
