// A button of the admin board: a Material icon before its label.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
    id: button

    property string iconName

    font.capitalization: Font.MixedCase
    contentItem: Row {
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.iconName !== ""
            font.family: "Material Icons"
            font.pixelSize: 18
            text: button.iconName
            color: button.Material.foreground
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.availableWidth - 26)
            elide: Text.ElideRight
            text: button.text
            font: button.font
            color: button.Material.foreground
        }
    }
}
