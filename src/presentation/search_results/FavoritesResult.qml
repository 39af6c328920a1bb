// The user's favourite plants that match the search filter, in the layout the result
// options choose; the grid is pinched to change its columns. Also a page of its own.
import QtQuick
import QtQuick.Controls
import Hortana.SearchResults

Item {
    id: root
    objectName: "favoritesResult"

    // Always shows the filtered favourites; every creator says so.
    property bool applyFilter: true
    // As a routed page.
    property string routeName
    property var routeArgs: ({})
    property string routePath

    PlantResults {
        objectName: root.objectName + "Plants"
        anchors.fill: parent
        source: "favorites"
        zoomableGrid: true
        showFiltered: false
    }
}
