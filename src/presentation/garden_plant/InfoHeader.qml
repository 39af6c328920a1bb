// A field's label with an info icon whose tooltip explains the field.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

RowLayout {
    id: header
    objectName: "infoHeader"

    property string labelKey
    property string tooltipKey

    spacing: 4
    Label {
        Layout.fillWidth: true
        text: qsTr(header.labelKey)
        font.pixelSize: 14
        font.weight: Font.Medium
        wrapMode: Text.Wrap
        maximumLineCount: 2
    }
    Label {
        text: "info_outline"
        font.family: "Material Icons"
        font.pixelSize: 16
        color: "grey"
        HoverHandler { id: hover }
        ToolTip.visible: hover.hovered
        ToolTip.text: header.tooltipKey !== "" ? qsTr(header.tooltipKey) : ""
        TapHandler { onTapped: parent.ToolTip.show(parent.ToolTip.text, 4000) }
    }
}
