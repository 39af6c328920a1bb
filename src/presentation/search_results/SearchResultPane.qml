// One result pane of the search page: the catalogue matches, the matching favourites or
// the matching plants of the user's own gardens.
import QtQuick
import Hortana.SearchResults

Item {
    id: pane

    // "plants", "favorites" or "gardens".
    property string source: "plants"

    Loader {
        anchors.fill: parent
        sourceComponent: pane.source === "gardens" ? gardensView
                       : pane.source === "favorites" ? favoritesView : plantsView
    }
    Component {
        id: plantsView
        SearchResult {}
    }
    Component {
        id: favoritesView
        FavoritesResult { applyFilter: true }
    }
    Component {
        id: gardensView
        GardenFilterResult {}
    }
}
