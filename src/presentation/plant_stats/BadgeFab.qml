// A small round action button with a count badge over its top-right corner ("99+" from
// 100, none at 0) or, while its figure is not there, a small spinning ring; both are drawn
// past the button's own edges.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Shapes
import Hortana.Core

RoundButton {
    id: fab

    property string glyph
    property color glyphColor
    property color fillColor
    property color badgeColor
    property string tooltip
    property int count: 0
    // The ring instead of the count.
    property bool waiting: false

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    clip: false
    Material.elevation: 2
    Material.background: fillColor
    font.family: "Material Icons"
    font.pixelSize: 22
    font.capitalization: Font.MixedCase
    text: glyph
    contentItem: Label {
        text: fab.glyph
        font: fab.font
        color: fab.glyphColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip

    Rectangle {
        objectName: "fabBadge"
        visible: !fab.waiting && fab.count > 0
        z: 2
        // Reaching 4 past the top and right edges of the button's round background.
        x: fab.background.x + fab.background.width + 4 - width
        y: fab.background.y - 4
        width: Math.max(18, badgeLabel.implicitWidth + 8)
        height: Math.max(18, badgeLabel.implicitHeight + 2)
        radius: 20
        color: fab.badgeColor
        border.color: "white"
        border.width: 1
        Label {
            id: badgeLabel
            objectName: "fabBadgeText"
            anchors.centerIn: parent
            text: Badges.countText(fab.count)
            color: "white"
            font.pixelSize: 11
            font.bold: true
        }
    }

    Shape {
        objectName: "fabRing"
        visible: fab.waiting
        z: 2
        x: fab.background.x + fab.background.width + 2 - width
        y: fab.background.y - 2
        width: 10
        height: 10
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: fab.glyphColor
            strokeWidth: 1.5
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: 5; centerY: 5
                radiusX: 4.25; radiusY: 4.25
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            running: fab.waiting && fab.visible
            from: 0; to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
