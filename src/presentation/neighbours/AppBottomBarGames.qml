// Stand-in for the games section's bottom bar on narrow windows, until the games land: the
// home page and the section's four pages (games, highscores, wallet, player), `selectedIndex`
// marked.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

MainBottomNav {
    objectName: "appBottomBarGames"
    Material.background: Material.primary
    Material.foreground: "white"
    Material.accent: "#ffe082"
    destinations: [Destinations.mainDestinations()[0]].concat(Destinations.gameSectionDestinations())
}
