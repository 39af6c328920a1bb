// A button drawn as an outline on the page's own background, for the second action beside a
// filled one.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
    id: button
    flat: true
    highlighted: false
    font.capitalization: Font.MixedCase
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: button.topInset
        anchors.bottomMargin: button.bottomInset
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: button.enabled ? button.Material.hintTextColor : button.Material.dividerColor
    }
}
