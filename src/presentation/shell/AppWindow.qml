// A window in the app's look: the theme's light or dark Material colours,
// its accents and its font. The app's window is one; so is every rendered scene.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Shell

ApplicationWindow {
    // The window's size class: 0 mobile, 1 tablet, 2 desktop, 3 large.
    readonly property int formFactor: AppRoot.theme.formFactor(width)

    Material.theme: AppRoot.theme.dark ? Material.Dark : Material.Light
    Material.primary: AppRoot.theme.primary
    Material.accent: AppRoot.theme.strongAccent
    font.family: AppRoot.theme.fontFamily
}
