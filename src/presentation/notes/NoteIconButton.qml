// A button with a Material icon before its text.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
    id: button

    property string iconName
    property int iconSize: 18

    contentItem: Row {
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.iconName
            font.family: "Material Icons"
            font.pixelSize: button.iconSize
            color: button.highlighted ? button.Material.primaryHighlightedTextColor
                                      : button.enabled ? button.Material.accent : button.Material.hintTextColor
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.highlighted ? button.Material.primaryHighlightedTextColor
                                      : button.enabled ? button.Material.accent : button.Material.hintTextColor
        }
    }
}
