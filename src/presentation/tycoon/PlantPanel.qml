// Where the picks to place stand: a column at the right in a wide window, a strip along
// the bottom in a tall one.
import QtQuick
import Hortana.Tycoon

Item {
    id: panel
    anchors.fill: parent
    property TycoonSession session
    property bool landscape: true
    property real topInset: 116
    property real bottomInset: 24
    // Where the dragged marker moves, and the marker itself.
    property Item dragLayer
    property Item marker

    PlantSidebar {
        objectName: "tycoonPlantPanel"
        session: panel.session
        vertical: panel.landscape
        dragLayer: panel.dragLayer
        marker: panel.marker
        x: panel.landscape ? panel.width - 12 - width : 12
        y: panel.landscape ? panel.topInset : panel.height - 80 - height
        width: panel.landscape ? 88 : panel.width - 24
        height: panel.landscape ? Math.max(76, panel.height - panel.topInset - panel.bottomInset) : 76
    }
}
