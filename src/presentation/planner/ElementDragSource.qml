// Makes its content a drag source: a drag shows a half-transparent feedback icon over
// everything that keeps the offset at which the pointer grabbed the content, and drops
// `dragData` where the feedback's top-left corner is. It tells when a drag starts, where
// its pointer moves in scene coordinates, and when it has ended (after the drop).
import QtQuick
import Hortana.Planner

Item {
    id: root

    property var dragData
    // The feedback, drawn by ElementIcon.
    property var feedbackElement: null
    property real feedbackSize: 0
    property bool feedbackHideLabel: false
    property real feedbackScale: 1
    // When set, the feedback is drawn at 1 / this canvas's zoom instead. Only a dragged
    // source follows the zoom, so a zoom step touches none of the others.
    property GardenCanvasFix zoomedCanvas: null
    readonly property real activeFeedbackScale: dragging && zoomedCanvas ? 1 / zoomedCanvas.zoom : feedbackScale
    property bool dragEnabled: true
    readonly property bool dragging: handler.active
    readonly property alias feedback: feedback

    signal dragStarted()
    signal dragMoved(point scenePosition)
    signal dragEnded()

    DragHandler {
        id: handler
        objectName: "elementDragHandler"
        target: null
        enabled: root.dragEnabled
        property point start
        onActiveChanged: {
            if (active) {
                const overlay = root.Window.window ? root.Window.window.contentItem : root
                const topLeft = root.mapToItem(overlay, 0, 0)
                const press = root.mapToItem(overlay, centroid.pressPosition.x, centroid.pressPosition.y)
                feedback.parent = overlay
                start = topLeft
                const scale = root.zoomedCanvas ? 1 / root.zoomedCanvas.zoom : root.feedbackScale
                feedback.Drag.hotSpot = Qt.point((press.x - topLeft.x) / scale, (press.y - topLeft.y) / scale)
                feedback.x = start.x + translation.x
                feedback.y = start.y + translation.y
                feedback.Drag.active = true
                root.dragStarted()
                root.dragMoved(centroid.scenePosition)
            } else {
                feedback.Drag.drop()
                feedback.Drag.active = false
                feedback.parent = null
                root.dragEnded()
            }
        }
        onTranslationChanged: {
            if (active) {
                feedback.x = start.x + translation.x
                feedback.y = start.y + translation.y
                root.dragMoved(centroid.scenePosition)
            }
        }
    }

    // Out of the scene until a drag shows it.
    Component.onCompleted: feedback.parent = null

    ElementIcon {
        id: feedback
        objectName: "dragFeedback"
        // What the drop target reads.
        readonly property var dragData: root.dragData
        visible: root.dragging
        z: 1000
        element: root.feedbackElement
        size: root.feedbackSize
        hideLabel: root.feedbackHideLabel
        isFeedback: true
        transformOrigin: Item.TopLeft
        scale: root.activeFeedbackScale
        Drag.dragType: Drag.Internal
        Drag.source: feedback
    }
}
