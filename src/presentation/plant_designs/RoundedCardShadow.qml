// A rounded card's soft shadow with the card's white shape over it, drawn once into one
// texture for every card of a window of the same size (see SharedLayer). The texture is the
// blur's whole reach: `reach` beyond the shape on every side, the shape at (reach, reach).
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: root

    property real shapeWidth
    property real shapeHeight
    property real radius
    // The blur's kernel half-width in logical pixels, as the blur takes its samples at the
    // screen's pixel ratio.
    readonly property int reach: Math.floor(shadow.samples * Screen.devicePixelRatio / 2)

    width: shapeWidth + 2 * reach
    height: shapeHeight + 2 * reach
    visible: false
    layer.enabled: true
    layer.smooth: true

    Rectangle {
        id: shape
        x: root.reach
        y: root.reach
        width: root.shapeWidth
        height: root.shapeHeight
        radius: root.radius
        color: "white"
        visible: false
    }
    DropShadow {
        id: shadow
        anchors.fill: shape
        source: shape
        radius: 4
        samples: 9
        spread: 0.5
        color: Qt.rgba(0, 0, 0, 0.05)
    }
}
