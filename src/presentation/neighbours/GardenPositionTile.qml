// Stand-in for the garden's boundary tile until the boundary editor exists: the boundary
// drawn on a plain canvas, 300 high. The editor's final save reaches it through saveBoundary().
import QtQuick
import QtQuick.Controls
import Hortana.Core

Rectangle {
    id: tile
    objectName: "gardenPositionTile"

    // Rings of {latitude, longitude}.
    property var boundary: []
    // Where the editor starts when there is no boundary yet.
    property real startLatitude: 50.5
    property real startLongitude: 9.0
    property real startZoom: 4
    // The editor saved {"paths": rings of GeoJSON points, "size": m²}.
    signal boundarySaved(var result)

    function saveBoundary(result) {
        tile.boundarySaved(result)
        SnackBars.show(qsTr("tPOSITION_SAVED"), "plain", 2000)
    }

    implicitHeight: 300
    radius: 8
    color: "#eef5e9"
    border.color: Qt.rgba(0, 0, 0, 0.2)
    clip: true

    onBoundaryChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        anchors.margins: 16
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const rings = tile.boundary || []
            let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity
            for (const ring of rings)
                for (const p of ring) {
                    minX = Math.min(minX, p.longitude); maxX = Math.max(maxX, p.longitude)
                    minY = Math.min(minY, p.latitude); maxY = Math.max(maxY, p.latitude)
                }
            if (!isFinite(minX))
                return
            const scale = Math.min(width / Math.max(maxX - minX, 1e-9), height / Math.max(maxY - minY, 1e-9))
            ctx.fillStyle = "rgba(76, 175, 80, 0.35)"
            ctx.strokeStyle = "#2e7d32"
            ctx.lineWidth = 2
            for (const ring of rings) {
                ctx.beginPath()
                ring.forEach((p, i) => {
                    const x = (p.longitude - minX) * scale
                    const y = height - (p.latitude - minY) * scale
                    if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
                })
                ctx.closePath()
                ctx.fill()
                ctx.stroke()
            }
        }
    }

    Column {
        anchors.centerIn: parent
        visible: !tile.boundary || tile.boundary.length === 0
        spacing: 6
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.family: "Material Icons"
            font.pixelSize: 40
            color: "#689f38"
            text: "map"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "grey"
            text: tile.startLatitude.toFixed(2) + "°, " + tile.startLongitude.toFixed(2) + "°"
        }
    }
}
