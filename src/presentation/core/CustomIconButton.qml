// A round icon button in the primary colour with a white icon and a translated tooltip.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

RoundButton {
    id: button
    objectName: "customIconButton"

    // A Material Icons name.
    property string iconName
    property string tooltipKey
    property real buttonSize: 44
    property real iconSize: 26

    width: buttonSize
    height: buttonSize
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    background: Rectangle {
        radius: width / 2
        color: button.Material.primary
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "white"
            opacity: button.pressed ? 0.24 : button.hovered ? 0.08 : 0
        }
    }
    contentItem: Label {
        text: button.iconName
        font.family: "Material Icons"
        font.pixelSize: button.iconSize
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    hoverEnabled: true
    ToolTip.visible: tooltipKey !== "" && hovered
    ToolTip.text: tooltipKey !== "" ? I18n.t(tooltipKey) : ""
}
