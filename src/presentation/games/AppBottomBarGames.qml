// The games section's bottom bar on narrow windows: home and the hub replace the whole
// stack, the highscores, the wallet and the players take the current page's place.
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
