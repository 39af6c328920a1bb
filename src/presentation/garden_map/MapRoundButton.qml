// A small round button over the map, named by its tag.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

RoundButton {
    id: root

    property string glyph
    property string tip
    property color fill: "white"
    readonly property color iconColor: root.fill.hslLightness > 0.7 ? Qt.rgba(0, 0, 0, 0.87) : "white"

    width: 40
    height: 40
    padding: 0
    Material.background: root.fill
    Material.elevation: 2
    ToolTip.visible: tip !== "" && hovered
    ToolTip.text: tip

    contentItem: Text {
        objectName: root.objectName + "Icon"
        text: root.glyph
        font.family: "Material Icons"
        font.pixelSize: 22
        color: root.iconColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
