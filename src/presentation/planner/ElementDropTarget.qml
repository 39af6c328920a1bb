// The canvas's drop area: every drop records a snapshot first; a palette plant type or a
// garden plant is then added, a placed element moved, to the canvas point under the top-left
// corner of the dropped feedback. Anything else is dropped after the snapshot.
import QtQuick
import Hortana.Planner

DropArea {
    id: root
    objectName: "elementDropTarget"

    property GardenCanvasFix canvas: null
    property CanvasPlan plan: null

    signal addRequested(var data, point position)
    signal moveRequested(var ref, point position)

    onDropped: (drop) => {
        root.plan.record()
        const source = drop.source
        // Mapped through the view's inverse transform once, from the feedback's top-left corner.
        const onView = source ? root.canvas.mapFromItem(source, 0, 0) : Qt.point(drop.x, drop.y)
        const position = root.canvas.mapToCanvas(onView)
        const data = source ? source.dragData : undefined
        const kind = data && data.kind !== undefined ? data.kind : ""
        if (kind === "type" || kind === "plant")
            root.addRequested(data, position)
        else if (kind === "placed")
            root.moveRequested(data.ref, position)
        drop.accept()
    }
}
