// A duel card's shape: the left card's box, or the right card's, which loses a thin triangle
// at its upper left corner through which the left card shows; corners of radius 10. Taps
// outside the shape pass to what lies below.
import QtQuick
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects

Item {
    id: root
    enum Side { Left, Right }
    property int clipSide: DuelClippedCard.Left
    default property alias content: holder.data
    readonly property real radius: 10
    // Where the shape's top edge begins: the right card's slant starts 8 % in.
    readonly property real topInset: clipSide === DuelClippedCard.Right ? 0.08 * width : 0

    function contains(point) {
        if (point.x < 0 || point.y < 0 || point.x > width || point.y > height)
            return false
        // Left of the slant from (topInset, 0) down to (0, height).
        return height <= 0 || point.x >= topInset * (1 - point.y / height)
    }

    Item {
        id: holder
        anchors.fill: parent
        layer.enabled: true
        layer.effect: OpacityMask {
            maskSource: Shape {
                width: root.width
                height: root.height
                ShapePath {
                    strokeWidth: -1
                    fillColor: "black"
                    startX: root.topInset + root.radius * 0.5
                    startY: 0
                    PathLine { x: root.width - root.radius; y: 0 }
                    PathArc { x: root.width; y: root.radius; radiusX: root.radius; radiusY: root.radius }
                    PathLine { x: root.width; y: root.height - root.radius }
                    PathArc { x: root.width - root.radius; y: root.height; radiusX: root.radius; radiusY: root.radius }
                    PathLine { x: root.radius; y: root.height }
                    PathArc { x: 0; y: root.height - root.radius; radiusX: root.radius; radiusY: root.radius }
                    PathLine { x: root.topInset * root.radius / Math.max(1, root.height); y: root.radius }
                    PathArc {
                        x: root.topInset + root.radius * 0.5
                        y: 0
                        radiusX: root.radius
                        radiusY: root.radius
                    }
                }
            }
        }
    }
}
