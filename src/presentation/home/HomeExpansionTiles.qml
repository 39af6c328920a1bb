// Four collapsible tiles over the active gardens: what flowers, fruits, can be harvested
// and needs care now, grouped by garden.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Home

Column {
    id: tiles
    objectName: "homeExpansionTiles"
    property HomeViewModel viewModel: null
    property int gardenCount: 0
    readonly property var tileList: viewModel !== null ? (viewModel.revision, viewModel.seasonTiles()) : []
    spacing: 0

    Label {
        objectName: "seasonTilesTitle"
        width: tiles.width
        font.pixelSize: 22
        wrapMode: Text.Wrap
        text: qsTr("tCURRENTIN") + " " + tiles.gardenCount + " " + qsTr("tGARDENS")
    }
    Item { width: 1; height: 10 }
    Repeater {
        model: tiles.tileList
        CustomExpansionTile {
            id: tile
            objectName: "seasonTile_" + modelData.kind
            width: tiles.width
            title: qsTr(modelData.titleKey) + " " + modelData.count + " in " + modelData.gardenCount + " " + qsTr("tGARDENS")
            titleFont: Qt.font({pixelSize: 16, weight: Font.Bold})

            Loader {
                active: modelData.kind === "fruiting" || modelData.kind === "harvest"
                visible: active
                width: tile.width
                sourceComponent: Flow {
                    objectName: "seasonTileLegend"
                    spacing: 8
                    padding: 8
                    Label { visible: modelData.kind === "fruiting"; text: qsTr("tEDIBLE_PARTS") }
                    LegendSquare { tint: "#e53935"; labelKey: "tFRUITS" }
                    LegendSquare { tint: "#fdd835"; labelKey: "tSEEDS" }
                    LegendSquare { visible: modelData.kind === "fruiting"; tint: "#666666"; labelKey: "tNONE" }
                    LegendSquare { visible: modelData.kind === "harvest"; tint: "#43a047"; labelKey: "tLEAVES" }
                    LegendSquare { visible: modelData.kind === "harvest"; tint: "#1e88e5"; labelKey: "tSAP" }
                }
            }
            Repeater {
                model: modelData.groups
                Column {
                    width: tile.width
                    GardenDivider {
                        width: parent.width
                        gardenName: modelData.gardenName
                        color: modelData.color
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: modelData.cards
                            SeasonTileCard { values: modelData }
                        }
                    }
                }
            }
        }
    }

    component LegendSquare: Row {
        property color tint
        property string labelKey
        spacing: 4
        Rectangle { width: 16; height: 16; color: parent.tint; anchors.verticalCenter: parent.verticalCenter }
        Label { text: qsTr(parent.labelKey); anchors.verticalCenter: parent.verticalCenter }
    }
}
