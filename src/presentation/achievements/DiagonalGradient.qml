// A rounded box filled from its top left to its bottom right with two to five colours,
// spread evenly, under an optional border.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: root

    // Colours as "#rrggbb" texts or colours, two to five of them.
    property var colors: ["white", "white"]
    property real radius: 0
    property real borderWidth: 0
    property color borderColor: "transparent"

    readonly property int count: Math.max(1, Math.min(5, colors ? colors.length : 0))

    function stopColor(i) {
        return colors && colors.length > 0 ? colors[Math.min(i, count - 1)] : "transparent"
    }
    function stopPosition(i) {
        return count > 1 && i < count ? i / (count - 1) : 1
    }

    LinearGradient {
        anchors.fill: parent
        start: Qt.point(0, 0)
        end: Qt.point(root.width, root.height)
        source: Rectangle { width: root.width; height: root.height; radius: root.radius }
        gradient: Gradient {
            GradientStop { position: root.stopPosition(0); color: root.stopColor(0) }
            GradientStop { position: root.stopPosition(1); color: root.stopColor(1) }
            GradientStop { position: root.stopPosition(2); color: root.stopColor(2) }
            GradientStop { position: root.stopPosition(3); color: root.stopColor(3) }
            GradientStop { position: root.stopPosition(4); color: root.stopColor(4) }
        }
    }
    Rectangle {
        anchors.fill: parent
        visible: root.borderWidth > 0
        radius: root.radius
        color: "transparent"
        border.width: root.borderWidth
        border.color: root.borderColor
    }
}
