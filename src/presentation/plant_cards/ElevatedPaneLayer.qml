// A Material pane's background with its elevation shadow, drawn once into one texture for
// every pane of a window alike in size, colour, corners and elevation (see SharedLayer). The
// texture reaches `margin` beyond the pane on every side, as far as the style's shadow does.
import QtQuick
import QtQuick.Controls.Material.impl

Item {
    id: root

    property real paneWidth
    property real paneHeight
    property color color
    property real radius
    property int elevation
    readonly property int margin: 100

    width: paneWidth + 2 * margin
    height: paneHeight + 2 * margin
    // Drawn into its texture only: the shadow inside is a layer effect, which a hidden item
    // would not draw.
    opacity: 0
    layer.enabled: true

    Rectangle {
        x: root.margin
        y: root.margin
        width: root.paneWidth
        height: root.paneHeight
        color: root.color
        radius: root.radius
        layer.enabled: true
        layer.effect: ElevationEffect { elevation: root.elevation }
    }
}
