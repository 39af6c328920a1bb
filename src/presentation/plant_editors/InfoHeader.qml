// A header row: the translated label (title style, up to two lines) followed by a small
// information icon whose tooltip explains it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

RowLayout {
    id: root
    objectName: "infoHeader"

    property string labelKey
    property string tooltipKey

    spacing: 6

    Label {
        objectName: "infoHeaderLabel"
        Layout.fillWidth: true
        text: qsTr(root.labelKey)
        font.pixelSize: 16
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
    Label {
        id: info
        objectName: "infoHeaderIcon"
        visible: root.tooltipKey !== ""
        font.family: "Material Icons"
        font.pixelSize: 18
        text: "info_outline"
        color: Material.hintTextColor
        HoverHandler { id: infoHover }
        TapHandler { id: infoTap }
        ToolTip.visible: infoHover.hovered || infoTap.pressed
        ToolTip.text: qsTr(root.tooltipKey)
        ToolTip.delay: 300
    }
}
