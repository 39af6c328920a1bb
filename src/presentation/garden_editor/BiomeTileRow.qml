// The nine biomes as a horizontally scrolling row of tiles; a chosen one is filled with its
// colour. Tapping a tile adds or removes its biome.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.GardenEditor

ListView {
    id: row
    objectName: "biomeTileRow"

    // Biome letters in the order chosen.
    property var selected: []
    signal toggled(string code)

    orientation: ListView.Horizontal
    implicitHeight: 120
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: GardenTables.biomes

    delegate: AbstractButton {
        id: tile
        objectName: "biomeTile" + modelData.code
        readonly property bool chosen: row.selected.indexOf(modelData.code) >= 0
        readonly property color colour: modelData.colour
        // A light biome colour (the forest edge's white) keeps a dark label.
        readonly property bool lightColour: (0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b) > 0.7
        width: 100
        height: 110
        y: 5
        focusPolicy: Qt.StrongFocus
        onClicked: row.toggled(modelData.code)

        background: Rectangle {
            objectName: tile.objectName + "Box"
            radius: 10
            color: tile.chosen ? Qt.rgba(tile.colour.r, tile.colour.g, tile.colour.b, 0.9) : "#eeeeee"
            border.width: tile.visualFocus ? 3 : 1.5
            border.color: tile.visualFocus ? tile.Material.accentColor : tile.chosen ? tile.colour : "grey"
        }
        contentItem: Column {
            spacing: 4
            topPadding: 6
            SafeAssetImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 50
                height: 50
                path: modelData.picture
            }
            Label {
                objectName: tile.objectName + "Label"
                width: tile.width - 8
                height: 40
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr(modelData.labelKey)
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                fontSizeMode: Text.Fit
                minimumPixelSize: 9
                color: tile.chosen && !tile.lightColour ? "white" : "black"
            }
        }
    }
}
