// The community section's bottom bar on narrow windows: the home page and the section's
// four pages, `selectedIndex` marked, with the market and comments counts.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

MainBottomNav {
    objectName: "appBottomBarMarket"
    Material.background: Material.primary
    Material.foreground: "white"
    Material.accent: "#ffe082"
    destinations: [Destinations.mainDestinations()[0]].concat(Destinations.marketSectionDestinations())
}
