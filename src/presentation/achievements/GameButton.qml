// The claim button: a gift and its label on a gradient of its colour, pulsing (scale, glow
// and border) for as long as it is shown. It has no disabled state.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

Item {
    id: root
    objectName: "gameButton"

    property color color: "#FFC107"
    property string label
    property bool compact: false
    // The pulse, 0 to 1 and back.
    property real pulse: 0

    signal tapped()

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight

    SequentialAnimation on pulse {
        running: true
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    DropShadow {
        anchors.fill: face
        source: face
        scale: face.scale
        verticalOffset: 2
        radius: 10 + 12 * root.pulse
        samples: 25
        spread: 0.05 * root.pulse
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.45 + 0.4 * root.pulse)
    }

    Item {
        id: face
        objectName: "gameButtonFace"
        anchors.fill: parent
        implicitWidth: content.implicitWidth + 2 * (root.compact ? 14 : 22)
        implicitHeight: content.implicitHeight + 2 * (root.compact ? 8 : 12)
        scale: 1 + 0.035 * root.pulse
        DiagonalGradient {
            anchors.fill: parent
            radius: 10
            colors: [Qt.tint(root.color, Qt.rgba(1, 1, 1, 0.2)), root.color, Qt.tint(root.color, Qt.rgba(0, 0, 0, 0.15))]
            borderWidth: 1
            borderColor: Qt.tint(root.color, Qt.rgba(1, 1, 1, 0.4 + 0.4 * root.pulse))
        }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: root.compact ? 4 : 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: root.compact ? 15 : 18
                color: "white"
                text: "card_giftcard"
            }
            Label {
                objectName: "gameButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: root.compact ? 13 : 15
                font.bold: true
                font.letterSpacing: root.compact ? 0.3 : 0.6
                color: "white"
                text: root.label
            }
        }
    }

    TapHandler { onTapped: root.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
