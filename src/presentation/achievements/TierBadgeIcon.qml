// A lifetime achievement's round badge in its tier's colours: a lock while locked, a
// verified mark once claimed.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

Item {
    id: root
    objectName: "tierBadgeIcon"

    property var tierPalette: ({})
    property string icon: "workspace_premium"
    property bool locked: false
    property bool claimed: false
    readonly property color glowColor: tierPalette.glow || "#000000"

    implicitWidth: 60
    implicitHeight: 60

    Glow {
        anchors.fill: face
        source: face
        visible: !root.locked
        radius: 8
        samples: 17
        color: Qt.rgba(root.glowColor.r, root.glowColor.g, root.glowColor.b, 0.45)
    }
    DiagonalGradient {
        id: face
        anchors.fill: parent
        radius: width / 2
        colors: root.tierPalette.badgeGradient || ["#dddddd", "#bbbbbb"]
        borderWidth: 2
        borderColor: root.tierPalette.border || "#888888"
    }
    Label {
        anchors.centerIn: parent
        font.family: "Material Icons"
        font.pixelSize: 28
        color: root.locked ? Qt.rgba(0, 0, 0, 0.54) : (root.tierPalette.ink || "black")
        text: root.icon
    }
    Rectangle {
        objectName: "tierBadgeLock"
        visible: root.locked
        width: 22
        height: 22
        radius: 11
        color: Qt.rgba(0, 0, 0, 0.54)
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Label {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 12
            color: "white"
            text: "lock"
        }
    }
    Rectangle {
        objectName: "tierBadgeVerified"
        visible: root.claimed
        width: 20
        height: 20
        radius: 10
        color: "white"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -2
        anchors.bottomMargin: -2
        layer.enabled: visible
        layer.effect: DropShadow {
            radius: 4
            samples: 9
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        Label {
            anchors.centerIn: parent
            font.family: "Material Icons"
            font.pixelSize: 16
            color: root.tierPalette.strong || "black"
            text: "verified"
        }
    }
}
