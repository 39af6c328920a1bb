// The double-arrow toggle between the card and the tab bar.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ToolButton {
    id: root
    property bool up: false
    font.family: "Material Icons"
    font.pixelSize: 40
    font.capitalization: Font.MixedCase
    text: up ? "keyboard_double_arrow_up" : "keyboard_double_arrow_down"
    Material.foreground: Qt.rgba(root.Material.accent.r, root.Material.accent.g, root.Material.accent.b, 0.45)
}
