// A counter of the reports board: icon, value and label in the card's colour, on the
// colour at 13 % opacity.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: card

    property string label
    property string value
    property color tint: "#1e88e5"
    property string iconName

    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.13)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 2
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 20
            text: card.iconName
            color: card.tint
        }
        Label {
            objectName: "statCardValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: card.value
            font.bold: true
            font.pixelSize: 16
            color: card.tint
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            elide: Text.ElideRight
            text: card.label
            font.pixelSize: 12
            color: card.tint
        }
    }
}
