// A button of the admin board: a Material icon before its label; as wide as both need
// unless given a width, in which the label is elided.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Button {
    id: button

    property string iconName
    readonly property int iconRoom: iconName !== "" ? 26 : 0

    font.capitalization: Font.MixedCase
    implicitWidth: Math.ceil(leftPadding + rightPadding + iconRoom + labelMetrics.advanceWidth) + 2
    TextMetrics {
        id: labelMetrics
        font: button.font
        text: button.text
    }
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
            width: Math.min(implicitWidth, button.availableWidth - button.iconRoom)
            elide: Text.ElideRight
            text: button.text
            font: button.font
            color: button.Material.foreground
        }
    }
}
