// Turns the board by a quarter.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

AbstractButton {
    id: button
    property color accent: "#49E6FF"

    width: 44
    height: 44
    Accessible.name: qsTr("tSHOWROOM_ROTATE")
    background: Item {
        RectangularGlow {
            anchors.fill: disc
            glowRadius: 12
            cornerRadius: disc.radius + glowRadius
            color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.40)
        }
        Rectangle {
            id: disc
            anchors.fill: parent
            radius: width / 2
            color: button.pressed ? Qt.rgba(0.1, 0.2, 0.25, 0.8) : Qt.rgba(0, 0, 0, 0.55)
            border.width: 1
            border.color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.60)
        }
    }
    contentItem: Text {
        font.family: "Material Icons"
        font.pixelSize: 22
        text: "refresh"
        color: button.accent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
