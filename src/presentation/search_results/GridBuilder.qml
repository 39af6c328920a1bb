// The plants grid: tiles no wider than the window's shortest side over `columns`, as
// many side by side as the pane has room for, of the card design's aspect ratio, and the
// grid's footer after the last row. The grid can always be dragged, even when short.
import QtQuick
import QtQuick.Controls
import Hortana.SearchResults

GridView {
    id: grid

    property Component card: null
    property int columns: 1
    // Tile width over height.
    property real aspectRatio: 2 / 3
    readonly property real windowShortSide: Window.window ? Math.min(Window.window.width, Window.window.height) : width
    readonly property int shownColumns: ResultGridLayout.columnsFor(width, ResultGridLayout.maxTileWidth(windowShortSide, columns))

    clip: true
    cellWidth: width / shownColumns
    cellHeight: cellWidth / Math.max(aspectRatio, 0.01)
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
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
            sourceComponent: grid.card
            onLoaded: item.rowIndex = Qt.binding(() => tile.index)
        }
    }
}
