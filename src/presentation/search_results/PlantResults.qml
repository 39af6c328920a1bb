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

    // The plants as the cards read them: an array as long as the rows whose entries are
    // filled in (plant maps made in C++) as rows come into view, so a long list costs
    // nothing until it is scrolled; it opens the paged details of all rows.
    readonly property var plantList: {
        results.revision
        const list = new Array(results.count)
        list.openPaged = index => results.openPaged(index)
        return list
    }
    function fill(row) {
        if (row >= 0 && row < plantList.length && plantList[row] === undefined)
            plantList[row] = results.plantAt(row)
        return row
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
        active: root.listShown
        sourceComponent: results.viewType === "GridView" ? (root.zoomableGrid ? zoomable : grid) : list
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

    // Each row's root has `rowIndex`, which the layout sets to the row it shows.
    Component {
        id: listRow
        SlidablePlantWrapper {
            id: row1
            property int rowIndex: -1
            readonly property int cardIndex: root.fill(row1.rowIndex)
            plant: root.plantList[row1.cardIndex] || ({})
            PlantListCard { width: parent.width; plants: root.plantList; index: row1.cardIndex }
        }
    }
    Component {
        id: expandedRow
        SlidablePlantWrapper {
            id: row2
            property int rowIndex: -1
            readonly property int cardIndex: root.fill(row2.rowIndex)
            plant: root.plantList[row2.cardIndex] || ({})
            PlantListExpandedCard { width: parent.width; plants: root.plantList; index: row2.cardIndex }
        }
    }
    Component {
        id: smallRow
        SlidablePlantWrapper {
            id: row3
            property int rowIndex: -1
            readonly property int cardIndex: root.fill(row3.rowIndex)
            plant: root.plantList[row3.cardIndex] || ({})
            PlantCardSmall { width: parent.width; plants: root.plantList; index: row3.cardIndex }
        }
    }
    Component {
        id: largeRow
        SlidablePlantWrapper {
            id: row4
            property int rowIndex: -1
            readonly property int cardIndex: root.fill(row4.rowIndex)
            plant: root.plantList[row4.cardIndex] || ({})
            PlantCardLarge { width: parent.width; plants: root.plantList; index: row4.cardIndex }
        }
    }
    // The home's wide card, at most 500 wide, 8 px in from the sides and 4 from the rows.
    Component {
        id: homeRow
        Item {
            property int rowIndex: -1
            implicitHeight: homeCard.implicitHeight + 8
            PlantCard {
                id: homeCard
                objectName: "resultHomeCard"
                x: (parent.width - width) / 2
                y: 4
                cardWidth: Math.min(parent.width, 500) - 16
                plants: rowIndex >= 0 ? [results.cardValuesAt(rowIndex)] : []
                index: 0
                onOpened: results.openPaged(rowIndex)
            }
        }
    }
    Component {
        id: gridTile
        PlantCardDetails {
            id: tile
            property int rowIndex: -1
            readonly property int cardIndex: root.fill(tile.rowIndex)
            plants: root.plantList
            index: tile.cardIndex
        }
    }
}
