// A soft shadow under a raised card, drawn as fading rounded layers: no shader, so long
// lists of cards stay cheap. Fills its parent's card box; `depth` is the card's elevation.
import QtQuick

Item {
    id: shadow
    property real radius: 4
    property int depth: 1

    Repeater {
        model: Math.min(4, Math.max(1, Math.round(shadow.depth / 3)))
        Rectangle {
            required property int index
            x: -index * 0.5
            y: index + 1
            width: shadow.width + index
            height: shadow.height + index * 0.5
            radius: shadow.radius + index
            color: Qt.rgba(0, 0, 0, 0.09 - index * 0.018)
        }
    }
}
