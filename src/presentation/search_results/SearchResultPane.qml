// One result pane of the search page: the catalogue matches, the matching favourites or
// the matching plants of the user's own gardens.
import QtQuick
import Hortana.Help
import Hortana.SearchResults

Item {
    id: pane

    // "plants", "favorites" or "gardens".
    property string source: "plants"
    // Whether the pane is the one on screen; the narrow layout's pages beside the current one are not.
    property bool onScreen: true
    // The page's AI search state (the plants pane shows its recommendations).
    property var aiSearch: null

    // Made once first shown, and over several frames, so the page shows at once and its
    // results follow; kept from then on.
    property bool made: false
    onOnScreenChanged: if (onScreen) made = true
    Component.onCompleted: made = onScreen

    Loader {
        objectName: pane.objectName + "Content"
        anchors.fill: parent
        active: pane.made
        asynchronous: true
        sourceComponent: pane.source === "gardens" ? gardensView
                       : pane.source === "favorites" ? favoritesView : plantsView
    }
    Component {
        id: plantsView
        SearchResult { aiSearch: pane.aiSearch }
    }
    Component {
        id: favoritesView
        FavoritesResult { applyFilter: true }
    }
    Component {
        id: gardensView
        GardenFilterResult {}
    }

    // The results' first-visit tour lives with the pane, not with its later made content, so
    // that it is there when the page's own tour closes and waits for the next visit.
    HelpOverlayWrapper {
        tour: "searchresult"
        visible: pane.source === "plants"
        onScreen: pane.onScreen
    }
}
