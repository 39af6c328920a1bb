// The plants or favourites of a result view by the status of their list and the view
// options: a progress circle, "failure", or the sorted plants in the layout the view type
// asks for. `footer` follows the plants in every layout; `zoomableGrid` makes the grid
// pinchable instead of sized by the window.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Home
import Hortana.PlantDetails
import Hortana.SearchResults

Item {
    id: root

    property alias source: results.source
    property Component footer: null
    property bool zoomableGrid: false
    // Rows shown for the "filtered" status as well (the catalogue list).
    property bool showFiltered: true
    // The large list card: the home's wide plant card, or the details' large card.
    property bool homeCards: false
    readonly property alias results: results
    readonly property bool listShown: results.status === "success"
                                      || (results.status === "filtered" && root.showFiltered)

    SearchResultsModel { id: results }

    // Whether the pane has had its size. A list given a long result before it is laid out (a
    // page opened while its search already holds one) would have no width, so rows without
    // height, and would make a row for every plant before its first frame.
    property bool laidOut: false
    readonly property bool hasSize: width > 0 && height > 0
    onHasSizeChanged: if (hasSize) laidOut = true
    Component.onCompleted: if (hasSize) laidOut = true

    // The plants as the cards read them: an array as long as the rows whose entries are
    // filled in (plant maps made in C++) as rows come into view, so a long list costs
    // nothing until it is scrolled; it opens the paged details of all rows (`select` unless false).
    readonly property var plantList: {
        results.revision
        const list = new Array(results.count)
        list.openPaged = (index, select) => results.openPaged(index, select !== false)
        return list
    }
    // The list with the plant of `row` filled in. A card binds its list through this, so a new
    // list (a new sort, direction or grouping keeps the rows' indices) fills the card's row
    // again before the card reads it, instead of leaving it blank.
    function filled(row) {
        const list = plantList
        if (row >= 0 && row < list.length && list[row] === undefined)
            list[row] = results.plantAt(row)
        return list
    }

    BusyIndicator {
        objectName: root.objectName + "Loading"
        anchors.centerIn: parent
        running: results.status === "loading"
        visible: running
    }
    Label {
        objectName: root.objectName + "Failure"
        anchors.centerIn: parent
        visible: results.status === "failure"
        text: qsTr("failure")
    }

    Loader {
        id: layout
        objectName: root.objectName + "Layout"
        anchors.fill: parent
        active: root.listShown && root.laidOut
        sourceComponent: results.viewType === "GridView" ? (root.zoomableGrid ? zoomable : grid) : list
        // A layout it lets go of is deleted only later and until then still follows the rows:
        // a new list reset under it would have it cancel the row it was still making against
        // rows that no longer hold it. It lets go of the rows at once, among the rows it made.
        property Item lastLayout: null
        onItemChanged: {
            if (lastLayout) {
                unloadCards(lastLayout, lastLayout.card)
                lastLayout.model = null
            }
            lastLayout = item
        }
        // The cards of a layout it let go of are unloaded at once, and their bindings with
        // them: until the rows holding them were deleted, each card would read its row again
        // when the next search empties the rows, and make its pictures' no-image boxes.
        function unloadCards(parentItem, card) {
            const children = parentItem.children
            for (let i = 0; i < children.length; ++i) {
                const child = children[i]
                if (child.sourceComponent === card)
                    child.active = false
                else if (child.sourceComponent === undefined)
                    unloadCards(child, card)
            }
        }
    }

    Component {
        id: list
        ListBuilder {
            objectName: root.objectName + "List"
            model: results
            footer: root.footer
            card: results.viewType === "ListView" ? listRow
                : results.viewType === "ListViewExpanded" ? expandedRow
                : results.viewType === "ListViewCardSmall" ? smallRow
                : root.homeCards ? homeRow : largeRow
        }
    }
    Component {
        id: grid
        GridBuilder {
            objectName: root.objectName + "Grid"
            model: results
            columns: results.columns
            aspectRatio: results.aspectRatio
            footer: root.footer
            card: gridTile
        }
    }
    Component {
        id: zoomable
        ZoomableGridBuilder {
            objectName: root.objectName + "Grid"
            model: results
            initialColumns: results.columns
            aspectRatio: results.aspectRatio
            card: gridTile
        }
    }

    // Each list row reads the row it shows from `rowIndex` of its parent, the list's loader.
    Component {
        id: listRow
        SlidablePlantWrapper {
            id: row1
            rows: results
            rowIndex: parent ? parent.rowIndex : -1
            PlantListCard {
                width: parent.width
                plants: root.plantList
                index: row1.rowIndex
                shownValues: results.revision >= 0 ? results.rowValuesAt(row1.rowIndex) : ({})
            }
        }
    }
    Component {
        id: expandedRow
        SlidablePlantWrapper {
            id: row2
            rows: results
            rowIndex: parent ? parent.rowIndex : -1
            PlantListExpandedCard { width: parent.width; plants: root.filled(row2.rowIndex); index: row2.rowIndex }
        }
    }
    Component {
        id: smallRow
        SlidablePlantWrapper {
            id: row3
            rows: results
            rowIndex: parent ? parent.rowIndex : -1
            PlantCardSmall { width: parent.width; plants: root.filled(row3.rowIndex); index: row3.rowIndex }
        }
    }
    Component {
        id: largeRow
        SlidablePlantWrapper {
            id: row4
            rows: results
            rowIndex: parent ? parent.rowIndex : -1
            PlantCardLarge { width: parent.width; plants: root.filled(row4.rowIndex); index: row4.rowIndex }
        }
    }
    // The home's wide card, at most 500 wide, 8 px in from the sides and 4 from the rows.
    Component {
        id: homeRow
        Item {
            readonly property int rowIndex: parent ? parent.rowIndex : -1
            implicitHeight: homeCard.implicitHeight + 8
            PlantCard {
                id: homeCard
                objectName: "resultHomeCard"
                x: (parent.width - width) / 2
                y: 4
                cardWidth: Math.min(parent.width, 500) - 16
                // Read again for every new list, which may put another plant at this row.
                plants: rowIndex >= 0 && results.revision >= 0 ? [results.cardValuesAt(rowIndex)] : []
                index: 0
                onOpened: results.openPaged(rowIndex)
            }
        }
    }
    Component {
        id: gridTile
        PlantCardDetails {
            id: tile
            // The grid sets it once the tile is loaded.
            property int rowIndex: -1
            plants: root.filled(tile.rowIndex)
            index: tile.rowIndex
        }
    }
}
