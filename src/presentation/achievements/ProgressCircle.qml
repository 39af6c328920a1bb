// A goal's ring (52 pixels): its progress in the accent over a faint full ring; in the middle
// a tick once claimed, the goal's icon once reached, else "current/target".
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes

Item {
    id: root
    objectName: "progressCircle"

    property real fraction: 0
    property int current: 0
    property int target: 0
    property string icon: "workspace_premium"
    property color accent: "#34A853"
    property bool claimed: false
    // What the middle shows: "tick", "icon" or "count".
    readonly property string centre: claimed ? "tick" : fraction >= 1 ? "icon" : "count"

    implicitWidth: 52
    implicitHeight: 52

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            fillColor: "transparent"
            strokeColor: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.12)
            strokeWidth: 4
            PathAngleArc { centerX: 26; centerY: 26; radiusX: 24; radiusY: 24; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            fillColor: "transparent"
            strokeColor: root.accent
            strokeWidth: 4
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 26; centerY: 26; radiusX: 24; radiusY: 24
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, root.fraction))
            }
        }
    }

    Label {
        objectName: "progressCircleCentre"
        anchors.centerIn: parent
        visible: root.centre !== "count"
        font.family: "Material Icons"
        font.pixelSize: 24
        color: root.accent
        text: root.centre === "tick" ? "check" : root.icon
    }
    Label {
        objectName: "progressCircleCount"
        anchors.centerIn: parent
        visible: root.centre === "count"
        width: parent.width - 10
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.pixelSize: 12
        font.bold: true
        color: root.accent
        text: root.current + "/" + root.target
    }
}
