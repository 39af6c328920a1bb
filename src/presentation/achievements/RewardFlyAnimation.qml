// The reward of a claim flying to the balance chip: the gold pill pops up in the middle of the
// window, holds, then shrinks and fades on its way to the app bar's chip. It ignores input and
// removes itself when it lands.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

Item {
    id: root
    objectName: "rewardFlyAnimation"

    property int amount: 0
    property point start: Qt.point(0, 0)
    property point end: Qt.point(0, 0)
    // 0 to 1 over the flight.
    property real t: 0

    readonly property real pop: easeOutBack(Math.max(0, Math.min(1, t / 0.3)))
    readonly property real fly: easeInCubic(Math.max(0, Math.min(1, (t - 0.55) / 0.45)))
    readonly property real pillScale: t < 0.55 ? 0.5 + 0.7 * pop : 1.2 - 0.92 * fly
    readonly property real pillOpacity: t < 0.55 ? Math.max(0, Math.min(1, pop)) : 1 - 0.85 * fly

    signal done()

    function easeOutBack(x) {
        const c1 = 1.70158
        const c3 = c1 + 1
        return 1 + c3 * Math.pow(x - 1, 3) + c1 * Math.pow(x - 1, 2)
    }
    function easeInCubic(x) {
        return x * x * x
    }

    anchors.fill: parent
    z: 1000
    enabled: false

    NumberAnimation on t {
        id: flight
        from: 0
        to: 1
        duration: 1500
        running: true
        onFinished: {
            root.done()
            root.destroy()
        }
    }

    Item {
        id: pill
        objectName: "rewardFlyPill"
        width: face.implicitWidth
        height: face.implicitHeight
        x: root.start.x + (root.end.x - root.start.x) * root.fly - width / 2
        y: root.start.y + (root.end.y - root.start.y) * root.fly - height / 2
        scale: root.pillScale
        opacity: root.pillOpacity

        RectangularGlow {
            anchors.fill: face
            glowRadius: 10
            spread: 0.2
            cornerRadius: face.radius + glowRadius
            color: Qt.rgba(1, 0.76, 0.03, 0.55)
        }
        Rectangle {
            id: face
            implicitWidth: row.implicitWidth + 36
            implicitHeight: row.implicitHeight + 18
            radius: height / 2
            border.width: 2
            border.color: "#FFF3C4"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#FFE082" }
                GradientStop { position: 0.5; color: "#FFC107" }
                GradientStop { position: 1.0; color: "#FFA000" }
            }
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 30
                    color: "#4E342E"
                    text: "monetization_on"
                }
                Label {
                    objectName: "rewardFlyText"
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: 28
                    font.weight: Font.Black
                    // The currency sign is missing from Roboto; DejaVu carries it.
                    font.family: "DejaVu Sans"
                    color: "#3E2723"
                    text: "+" + root.amount + " \u20A5"
                }
            }
        }
    }
}
