// One result pane of the search page: the catalogue matches, the matching favourites or
// the matching plants of the user's own gardens.
import QtQuick
import Hortana.SearchResults

Item {
    id: pane

    // "plants", "favorites" or "gardens".
    property string source: "plants"
    // Whether the pane is the one on screen; the narrow layout's pages beside the current one are not.
    property bool onScreen: true
    // The page's AI search state (the plants pane shows its recommendations).
    property var aiSearch: null

    Loader {
        anchors.fill: parent
        sourceComponent: pane.source === "gardens" ? gardensView
                       : pane.source === "favorites" ? favoritesView : plantsView
    }
    Component {
        id: plantsView
        SearchResult { onScreen: pane.onScreen; aiSearch: pane.aiSearch }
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
