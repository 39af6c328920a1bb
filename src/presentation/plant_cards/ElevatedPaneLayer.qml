// A Material pane's background with its elevation shadow, drawn once into one texture for
// every pane of a window alike in size, colour, corners and elevation (see SharedLayer). The
// texture reaches `reach` beyond the pane on each side, as far as the style's shadow colours
// a pixel.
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
    // of it empty, and every pane shows all of this picture in every frame: it reaches only as
    // far as its glows leave a pixel that is not transparent, a few pixels more for rounding.
    readonly property var reach: glows ? reachOf(glows) : ({left: 0, top: 0, right: 0, bottom: 0})
    // The style's effect, once the pane's layer has made it.
    property Item glows: null

    // Each glow of the effect (the style's BoxShadow, a RectangularGlow) is a quad reaching its
    // glow radius and corner radius beyond its box. Its shader fades it in from the quad's edge
    // along a smoothstep over `ramp` pixels and colours it with its colour's alpha times the
    // square of (fade − spread / 2) / (1 − spread), so an 8-bit texture keeps nothing of it
    // where that falls below half a step.
    function reachOf(effect) {
        const halfStep = 0.5 / 255
        const reach = {left: 0, top: 0, right: 0, bottom: 0}
        const parts = effect.children.length > 0 ? effect.children[0].children : []
        for (let i = 0; i < parts.length; ++i) {
            const glow = parts[i]
            if (glow.glowRadius === undefined || glow.color.a <= 0)
                continue
            const fade = glow.spread / 2 + Math.sqrt(halfStep / glow.color.a) * (1 - glow.spread)
            const along = 0.5 - Math.sin(Math.asin(1 - 2 * Math.min(1, fade)) / 3)
            const ramp = (1 - glow.spread) * (1 - glow.spread) * glow.glowRadius + 2 * glow.cornerRadius
            const out = glow.spreadRadius + glow.glowRadius + glow.cornerRadius - along * ramp
            reach.left = Math.max(reach.left, Math.ceil(out - glow.offsetX) + 1)
            reach.right = Math.max(reach.right, Math.ceil(out + glow.offsetX) + 1)
            reach.top = Math.max(reach.top, Math.ceil(out - glow.offsetY) + 1)
            reach.bottom = Math.max(reach.bottom, Math.ceil(out + glow.offsetY) + 1)
        }
        return reach
    }

    width: paneWidth + reach.left + reach.right
    height: paneHeight + reach.top + reach.bottom
    // Drawn into its texture only: the shadow inside is a layer effect, which a hidden item
    // would not draw.
    opacity: 0
    layer.enabled: true

    Rectangle {
        x: root.reach.left
        y: root.reach.top
        width: root.paneWidth
        height: root.paneHeight
        color: root.color
        radius: root.radius
        layer.enabled: true
        layer.effect: ElevationEffect {
            elevation: root.elevation
            Component.onCompleted: root.glows = this
        }
    }
}
