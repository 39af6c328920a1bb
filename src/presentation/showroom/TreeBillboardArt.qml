// The showroom tree: its pictures by type and stage, else a trunk bar in the trunk skin's colour.
import QtQuick

Item {
    id: art
    property var pictures: []
    property color trunkColor: "#6E4824"
    readonly property string shownPath: chain.shownPath

    ChainedImage {
        id: chain
        anchors.fill: parent
        paths: art.pictures
        fallback: Item {
            objectName: "showroomTrunkBar"
            readonly property real barWidth: Math.max(0.18 * width, 8)
            readonly property real barHeight: 0.55 * height
            Rectangle {
                // The soft shadow the trunk stands in.
                width: parent.barWidth * 2.2
                height: Math.max(4, parent.barWidth * 0.5)
                radius: height / 2
                anchors.horizontalCenter: parent.horizontalCenter
                y: parent.height - height / 2
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Rectangle {
                objectName: "showroomTrunk"
                width: parent.barWidth
                height: parent.barHeight
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                radius: 6
                gradient: Gradient {
                    GradientStop { position: 0.0; color: art.trunkColor }
                    GradientStop { position: 1.0; color: Qt.rgba(art.trunkColor.r * 0.7, art.trunkColor.g * 0.7, art.trunkColor.b * 0.7, 1) }
                }
                // Only the top corners are round.
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Math.min(parent.height, 6)
                    color: Qt.rgba(art.trunkColor.r * 0.7, art.trunkColor.g * 0.7, art.trunkColor.b * 0.7, 1)
                }
            }
        }
    }
}
