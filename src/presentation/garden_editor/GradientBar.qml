// A bar with fully rounded ends filled left to right with a gradient of `colours`.
import QtQuick
import Hortana.GardenEditor

Canvas {
    id: bar
    property var colours: []

    onColoursChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (width <= 0 || height <= 0 || colours.length === 0)
            return
        const gradient = ctx.createLinearGradient(0, 0, width, 0)
        for (let i = 0; i < colours.length; ++i)
            gradient.addColorStop(colours.length > 1 ? i / (colours.length - 1) : 0, colours[i])
        const r = Math.min(height / 2, width / 2)
        ctx.beginPath()
        ctx.moveTo(r, 0)
        ctx.lineTo(width - r, 0)
        ctx.arc(width - r, r, r, -Math.PI / 2, Math.PI / 2)
        ctx.lineTo(r, height)
        ctx.arc(r, r, r, Math.PI / 2, 3 * Math.PI / 2)
        ctx.closePath()
        ctx.fillStyle = gradient
        ctx.fill()
    }
}
