// The garden's area split: one row per drawn area layer (blocked ground in the error
// colour), the plantable space, the plants' areas and the remaining meadow.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Column {
    id: overview

    // Rows as DashboardFigures.areaRows gives them.
    property var rows: []

    Repeater {
        model: overview.rows
        Item {
            id: rowItem
            objectName: modelData.kind === "divider" ? "areaDivider" : "areaRow"
            readonly property string valueText: modelData.value || ""
            readonly property bool error: modelData.error === true
            width: overview.width
            height: content.height + (modelData.gapAfter || 0) + (modelData.kind === "area" ? 8 : 0)

            Item {
                id: content
                width: parent.width
                height: modelData.kind === "divider" ? 1 : Math.max(labelText.implicitHeight, valueLabel.implicitHeight)
                Rectangle {
                    visible: modelData.kind === "divider"
                    width: parent.width
                    height: 0.5
                    color: "#BDBDBD"
                }
                RowLayout {
                    visible: modelData.kind !== "divider"
                    anchors.fill: parent
                    spacing: 12
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        spacing: 6
                        Label {
                            id: labelText
                            objectName: "areaRowLabel"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignRight
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: modelData.label ? modelData.label : qsTr(modelData.labelKey || "")
                            font.pixelSize: modelData.kind === "total" ? 14 : 12
                            font.weight: modelData.kind === "total" ? Font.Bold : Font.Normal
                        }
                        Label {
                            visible: modelData.kind === "area" && (modelData.icon || "") !== ""
                            text: modelData.icon || ""
                            font.family: "Material Icons"
                            font.pixelSize: 16
                            color: modelData.iconColor || "grey"
                        }
                    }
                    Label {
                        id: valueLabel
                        objectName: "areaRowValue"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        horizontalAlignment: Text.AlignRight
                        text: rowItem.valueText
                        color: rowItem.error ? overview.Material.color(Material.Red) : overview.Material.foreground
                        font.pixelSize: modelData.kind === "total" ? 14 : 12
                        font.weight: modelData.kind === "total" ? Font.Bold : Font.Normal
                    }
                }
            }
        }
    }
}
