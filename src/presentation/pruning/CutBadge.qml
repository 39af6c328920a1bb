// A cut's number in the legend: a red disc with a white rim and a soft shadow.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: badge

    property int number: 1
    property int size: 24

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: "#E53935"
        border.color: "white"
        border.width: 2
        layer.enabled: true
        layer.effect: DropShadow {
            radius: 4
            samples: 9
            color: Qt.rgba(0, 0, 0, 0.4)
        }
    }
    Text {
        anchors.centerIn: parent
        text: badge.number
        color: "white"
        font.pixelSize: 12
        font.weight: 700
    }
}
