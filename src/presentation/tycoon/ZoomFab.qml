// A small round button of the map with an icon and its tooltip.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

RoundButton {
    id: fab
    property string glyph
    property string tip
    width: 44
    height: 44
    Material.background: Material.color(Material.Grey, Material.Shade50)
    Material.elevation: 4
    padding: 0
    contentItem: Label {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Material Icons"
        font.pixelSize: 24
        color: "#2E3B2E"
        text: fab.glyph
    }
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 600
}
