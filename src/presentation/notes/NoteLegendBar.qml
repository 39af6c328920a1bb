// The collapsible colour legend of the note and task lists.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Notes

Rectangle {
    id: bar
    objectName: "noteLegendBar"

    property bool open: false
    signal toggled()

    implicitHeight: column.implicitHeight + 8
    radius: 12
    color: Material.theme === Material.Dark ? "#2B2930" : "#F3EDF7"

    Column {
        id: column
        x: 16
        y: 4
        width: parent.width - 24
        spacing: 6
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, toggle.implicitHeight)
            Label {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("note_types")
                font.weight: Font.Medium
            }
            ToolButton {
                id: toggle
                objectName: "noteLegendToggle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                // The filled icon while open, the outlined one while closed.
                text: bar.open ? "info" : "info_outline"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: bar.toggled()
                ToolTip.text: bar.open ? qsTr("hide_legend") : qsTr("show_legend")
                ToolTip.visible: hovered
                ToolTip.delay: 600
            }
        }
        NoteLegendRow {
            objectName: "noteLegendRow"
            visible: bar.open
            width: parent.width
            bottomPadding: 6
        }
    }
}
