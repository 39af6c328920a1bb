// The board's pan and zoom as a scale and a shift: point p shows at scale × p + shift.
import QtQuick

QtObject {
    id: zoom
    property real scale: 1
    property real shiftX: 0
    property real shiftY: 0
    readonly property real minimumScale: 0.5
    readonly property real maximumScale: 6
    // How far the content may be pushed past the view's edges.
    readonly property real freeMargin: 200
    property real viewWidth: 0
    property real viewHeight: 0

    function reset() {
        scale = 1
        shiftX = 0
        shiftY = 0
    }
    // Scale s about the view point (cx, cy), which stays where it is.
    function zoomAbout(s, cx, cy) {
        const next = Math.max(minimumScale, Math.min(maximumScale, s))
        const contentX = (cx - shiftX) / scale
        const contentY = (cy - shiftY) / scale
        scale = next
        shiftX = cx - next * contentX
        shiftY = cy - next * contentY
        clampShift()
    }
    function panBy(dx, dy) {
        shiftX += dx
        shiftY += dy
        clampShift()
    }
    function clampShift() {
        shiftX = Math.max(viewWidth - scale * viewWidth - freeMargin, Math.min(freeMargin, shiftX))
        shiftY = Math.max(viewHeight - scale * viewHeight - freeMargin, Math.min(freeMargin, shiftY))
    }
}
