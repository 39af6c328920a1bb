// A handle of the drone photo editor: a 28 × 28 rounded square (a circle for the centre)
// with a white border and an icon, centred on its point, reporting drags in the map's
// coordinates.
import QtQuick
import QtQuick.Controls

Rectangle {
    id: handle

    property point at
    property string glyph
    property string tip
    // The item whose coordinates the drags are reported in (the map area).
    property Item area
    signal dragStarted(real x, real y)
    signal dragMoved(real x, real y)

    x: at.x - width / 2
    y: at.y - height / 2
    width: 28
    height: 28
    radius: 6
    border.color: "white"
    border.width: 2

    Text {
        anchors.centerIn: parent
        text: handle.glyph
        font.family: "Material Icons"
        font.pixelSize: 16
        color: "white"
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onPressed: event => {
            const p = mapToItem(handle.area, event.x, event.y)
            handle.dragStarted(p.x, p.y)
        }
        onPositionChanged: event => {
            if (!pressed)
                return
            const p = mapToItem(handle.area, event.x, event.y)
            handle.dragMoved(p.x, p.y)
        }
    }
    ToolTip.visible: handle.tip !== "" && mouse.containsMouse && !mouse.pressed
    ToolTip.text: handle.tip
}
