// The favourites grid: exactly as many columns as its own count, which starts at
// `initialColumns` and then changes only by a two-finger pinch (or Ctrl and the wheel).
import QtQuick
import QtQuick.Controls
import Hortana.SearchResults

PointerWatchArea {
    id: area

    property alias model: grid.model
    property Component card: null
    property alias initialColumns: pinch.initialColumns
    property real aspectRatio: 2 / 3
    readonly property alias columns: pinch.columns
    readonly property alias zoomState: pinch

    pinchState: pinch

    ZoomableGridState { id: pinch }

    GridView {
        id: grid
        objectName: area.objectName + "View"
        anchors.fill: parent
        clip: true
        cellWidth: width / Math.max(pinch.columns, 1)
        cellHeight: cellWidth / Math.max(area.aspectRatio, 0.01)
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        // Two fingers zoom, one scrolls.
        interactive: !pinch.pinching
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: tile
            objectName: "resultTile"
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            // Cards of one design side by side, 4 px apart.
            Loader {
                anchors.fill: parent
                anchors.margins: 2
                sourceComponent: area.card
                onLoaded: item.rowIndex = Qt.binding(() => tile.index)
            }
        }

        PinchHandler {
            target: null
            minimumPointCount: 2
            onActiveChanged: if (active) pinch.scaleStarted(2)
            onActiveScaleChanged: pinch.scaleUpdated(activeScale)
        }
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: event => pinch.wheelStep(event.angleDelta.y)
        }
    }
}
