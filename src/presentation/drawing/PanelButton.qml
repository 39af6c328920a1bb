// A small round button of the layer control panel: an icon on the dark ground, with a tooltip.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

RoundButton {
    id: root

    property string glyph
    property string tip
    property color glyphColor: "white"

    width: 40
    height: 40
    padding: 0
    Material.background: "#424242"
    ToolTip.visible: hovered && tip !== ""
    ToolTip.text: tip
    ToolTip.delay: 300

    contentItem: Text {
        objectName: root.objectName + "Icon"
        text: root.glyph
        font.family: "Material Icons"
        font.pixelSize: 20
        color: root.glyphColor
        opacity: root.enabled ? 1.0 : 0.38
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
