// Stand-in for the community section's bottom bar until the market brings it: the home
// page and the section's four pages, `selectedIndex` marked.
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
