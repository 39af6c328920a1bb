// A Material pane's background with its elevation shadow, drawn once into one texture for
// every pane of a window alike in size, colour, corners and elevation (see SharedLayer). The
// texture reaches `margin` beyond the pane on every side, as far as the style's shadow can.
import QtQuick
import QtQuick.Controls.Material.impl

Item {
    id: root

    property real paneWidth
    property real paneHeight
    property color color
    property real radius
    property int elevation
    // The style draws its shadows into a layer 100 px wider than the pane on every side, most
    // of it empty: none of its three glows reaches further than 1.5 times its blur plus the
    // corner, its spread and its offset, less than 4.5 px per step of elevation. A smaller
    // picture is the same shadow with fewer pixels to blend in every frame.
    readonly property int margin: Math.min(100, Math.ceil(4.5 * elevation) + 4)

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
