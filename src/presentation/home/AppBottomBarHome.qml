// The home page's bottom bar of the five main destinations (also the help page's), in
// the app bar's colours; the community item carries the market badge.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Core

MainBottomNav {
    id: bar
    objectName: "appBottomBarHome"
    property int currentItem: 0
    selectedIndex: currentItem
    Material.background: Material.primary
    Material.foreground: "white"
    Material.accent: "#ffe082"
}
