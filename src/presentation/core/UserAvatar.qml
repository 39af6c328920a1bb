// A user's round picture with an optional online ring and rank ring.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core

Item {
    id: root

    // A web address, an asset path or empty.
    property string address
    property real size: 40
    property var lastSeen: undefined
    property color levelRingColor: "transparent"
    property bool hasLevelRing: false
    property bool levelRingGlow: false
    property real levelRingWidth: 2.5
    property bool showOnlineRing: false
    // Host of the generated-initials avatar service (a setting): its pictures show the fallback icon.
    property string initialsServiceHost: ViewText.placeholderAvatarHost

    readonly property string pictureKind: ViewText.avatarKind(address, initialsServiceHost)
    readonly property bool online: showOnlineRing && lastSeen !== undefined && ViewText.isOnline(lastSeen)
    readonly property real onlineBorder: showOnlineRing ? (hasLevelRing ? 2 : 3) : 0
    readonly property real rankPadding: hasLevelRing ? levelRingWidth : 0

    implicitWidth: size + 2 * (onlineBorder + rankPadding)
    implicitHeight: implicitWidth

    // The rank ring: a circle filled with a diagonal gradient, glowing when asked.
    Rectangle {
        id: rankRing
        objectName: "avatarRankRing"
        visible: root.hasLevelRing
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.levelRingColor }
            GradientStop { position: 1; color: Qt.tint(root.levelRingColor, Qt.rgba(1, 1, 1, 0.35)) }
        }
        rotation: 45
        layer.enabled: root.levelRingGlow
        layer.effect: DropShadow {
            color: Qt.rgba(root.levelRingColor.r, root.levelRingColor.g, root.levelRingColor.b, 0.6)
            radius: 8
            spread: 0.1
        }
    }

    Rectangle {
        objectName: "avatarOnlineRing"
        visible: root.showOnlineRing
        anchors.fill: parent
        anchors.margins: root.rankPadding
        radius: width / 2
        color: "transparent"
        border.width: root.onlineBorder
        border.color: root.online ? "#4CAF50" : "transparent"
    }

    Rectangle {
        id: circle
        objectName: "avatarCircle"
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: root.size / 2
        color: "#BCAAA4"
        clip: true

        Image {
            id: picture
            objectName: "avatarPicture"
            anchors.fill: parent
            visible: root.pictureKind !== "fallback" && status === Image.Ready
            source: root.pictureKind !== "fallback" ? ImageSources.resolve(root.address) : ""
            sourceSize: Qt.size(root.size, root.size)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            layer.enabled: true
            layer.effect: OpacityMask {
                maskSource: Rectangle { width: picture.width; height: picture.height; radius: width / 2 }
            }
        }

        // The fallback person icon: while loading, on error, and for anything not a picture.
        Label {
            objectName: "avatarFallbackIcon"
            anchors.centerIn: parent
            visible: !picture.visible
            font.family: "Material Icons"
            font.pixelSize: root.size / 2
            color: "black"
            text: "person"
        }
    }
}
