// Over the tree block while no tree is chosen: the invitation to choose one.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: hint
    property color accent: "#49E6FF"

    RectangularGlow {
        anchors.fill: box
        glowRadius: 14
        spread: 0.1
        cornerRadius: box.radius + glowRadius
        color: Qt.rgba(hint.accent.r, hint.accent.g, hint.accent.b, 0.40)
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.55)
        border.width: 1
        border.color: Qt.rgba(hint.accent.r, hint.accent.g, hint.accent.b, 0.70)
        Column {
            anchors.centerIn: parent
            width: parent.width - 12
            spacing: 4
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Material Icons"
                font.pixelSize: 28
                text: "touch_app"
                color: hint.accent
            }
            Text {
                objectName: "showroomEmptyTreeText"
                width: parent.width
                text: qsTr("tSHOWROOM_TAP_TO_PLANT_TREE")
                color: "white"
                font.pixelSize: 12
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
