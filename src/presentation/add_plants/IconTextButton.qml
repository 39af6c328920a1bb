// A button with a Material icon before its label.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Button {
    id: button
    property string iconName
    property string label
    readonly property color ink: highlighted ? "white" : button.Material.foreground

    contentItem: RowLayout {
        spacing: 6
        Label {
            text: button.iconName
            font.family: "Material Icons"
            font.pixelSize: 18
            color: button.ink
            opacity: button.enabled ? 1 : 0.5
        }
        Label {
            text: button.label
            font.capitalization: Font.MixedCase
            color: button.ink
            opacity: button.enabled ? 1 : 0.5
        }
    }
}
