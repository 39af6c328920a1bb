// A filled shape with its own radius per corner, the mask that clips a picture
// and its placeholders to their corners.
import QtQuick
import QtQuick.Shapes

Shape {
    id: root

    property real topLeft: 0
    property real topRight: 0
    property real bottomRight: 0
    property real bottomLeft: 0

    readonly property real maxRadius: Math.min(width, height) / 2
    readonly property real tl: Math.min(topLeft, maxRadius)
    readonly property real tr: Math.min(topRight, maxRadius)
    readonly property real br: Math.min(bottomRight, maxRadius)
    readonly property real bl: Math.min(bottomLeft, maxRadius)

    ShapePath {
        fillColor: "black"
        strokeWidth: -1
        startX: root.tl
        startY: 0
        PathLine { x: root.width - root.tr; y: 0 }
        PathArc { x: root.width; y: root.tr; radiusX: root.tr; radiusY: root.tr }
        PathLine { x: root.width; y: root.height - root.br }
        PathArc { x: root.width - root.br; y: root.height; radiusX: root.br; radiusY: root.br }
        PathLine { x: root.bl; y: root.height }
        PathArc { x: 0; y: root.height - root.bl; radiusX: root.bl; radiusY: root.bl }
        PathLine { x: 0; y: root.tl }
        PathArc { x: root.tl; y: 0; radiusX: root.tl; radiusY: root.tl }
    }
}
