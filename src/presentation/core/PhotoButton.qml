// The raised add-photo button of the comment and review dialogs.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Button {
    id: button
    highlighted: true
    contentItem: RowLayout {
        spacing: 8
        Label {
            font.family: "Material Icons"
            font.pixelSize: 18
            text: "add_a_photo"
            color: button.enabled ? "white" : button.Material.hintTextColor
        }
        Label {
            text: button.text
            font.capitalization: Font.MixedCase
            color: button.enabled ? "white" : button.Material.hintTextColor
        }
    }
}
