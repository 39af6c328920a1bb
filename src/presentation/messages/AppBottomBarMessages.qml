// The messages page's bottom bar on narrow windows: the main sections, with the community,
// market and messages counts; the messages item is where the user already is.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

MainBottomNav {
    objectName: "appBottomBarMessages"
    Material.background: Material.primary
    Material.foreground: "white"
    Material.accent: "#ffe082"
    selectedIndex: 4
    destinations: {
        const main = Destinations.mainDestinations()
        const section = Destinations.messagesSectionDestinations()
        // Here the community item counts the new comments; the market has an item of its own.
        const community = Object.assign({}, main[3], {badge: "comments"})
        return [main[0], main[2], community, section[1], section[2]]
    }
}
