// The side panel's grid of plants in two columns: in sections by plant category with the
// placed plants under a muted header of their own, or flat with one divider cell between
// the plants still to place and the placed ones. Rows are built as they scroll into view.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Planting

ListView {
    id: grid
    objectName: "plantingGrid"

    // {kind: "header", labelKey, muted} or {kind: "cells", cells: [card or {divider: true}]}.
    property var rows: []
    property int selectedIndex: -1
    signal select(int index)
    signal showPoints(int index)

    readonly property real gap: 8
    readonly property real cellWidth: (width - gap) / 2
    readonly property real cellHeight: cellWidth / 0.78

    clip: true
    spacing: gap
    boundsBehavior: Flickable.DragAndOvershootBounds
    model: rows
    delegate: Loader {
        id: rowSlot
        required property var modelData
        width: ListView.view.width
        sourceComponent: modelData.kind === "header" ? header : cells
        Component {
            id: header
            RowLayout {
                objectName: "gridSectionHeader"
                width: rowSlot.width
                spacing: 8
                readonly property color hairline: Qt.rgba(grid.Material.dividerColor.r, grid.Material.dividerColor.g,
                                                          grid.Material.dividerColor.b, 0.4)
                Rectangle { Layout.fillWidth: true; height: 1; color: parent.hairline }
                Label {
                    objectName: "gridSectionLabel"
                    text: qsTr(rowSlot.modelData.labelKey).toUpperCase()
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    font.letterSpacing: 0.6
                    color: rowSlot.modelData.muted ? grid.Material.hintTextColor : grid.Material.primary
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: parent.hairline }
            }
        }
        Component {
            id: cells
            Row {
                spacing: grid.gap
                Repeater {
                    model: rowSlot.modelData.cells
                    delegate: Loader {
                        id: cell
                        required property var modelData
                        width: grid.cellWidth
                        height: grid.cellHeight
                        sourceComponent: modelData.divider === true ? divider : plantCard
                        Component {
                            id: divider
                            Item {
                                objectName: "gridDivider"
                                Text {
                                    anchors.centerIn: parent
                                    text: "check_circle_outline"
                                    font.family: "Material Icons"
                                    font.pixelSize: 18
                                    color: grid.Material.dividerColor
                                }
                            }
                        }
                        Component {
                            id: plantCard
                            PlantingModePlantCard {
                                card: cell.modelData
                                selected: !placed && cell.modelData.index === grid.selectedIndex
                                onTapped: placed ? grid.showPoints(cell.modelData.index) : grid.select(cell.modelData.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
