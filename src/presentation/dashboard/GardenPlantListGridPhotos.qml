// Garden plants as photo tiles, one per common name with how many entries and copies stand
// behind it; a tap opens the paged details of the plants at that name's first entry.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Neighbours
import Hortana.Statistics
import Hortana.Dashboard

Item {
    id: grid
    objectName: "gardenPlantListGridPhotos"

    // Either a garden (its plants) or the plants themselves.
    property GardenHandle garden
    property GardenPlantSet gardenPlants: garden ? garden.plants : null
    // "blossom", "fruit", or anything else for the first catalogue picture.
    property string pictureMode: ""
    readonly property real screenWidth: Window.window ? Window.window.width : width
    readonly property int columns: DashboardFigures.photoColumns(screenWidth)
    readonly property var tiles: {
        if (!grid.gardenPlants)
            return []
        grid.gardenPlants.count
        return DashboardFigures.gardenPhotoTiles(grid.gardenPlants)
    }
    readonly property real screenHeight: Window.window ? Window.window.height : 800

    width: parent ? parent.width : 300
    implicitHeight: Math.min(view.contentHeight + 16, screenHeight)

    GridView {
        id: view
        objectName: "photoGridView"
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        interactive: contentHeight > height
        cellWidth: width / grid.columns
        cellHeight: cellWidth
        model: grid.tiles
        delegate: Item {
            id: tile
            objectName: "photoTile"
            readonly property string label: modelData.label
            width: view.cellWidth
            height: view.cellHeight
            Item {
                anchors.fill: parent
                anchors.margins: 4
                Rectangle {
                    id: picture
                    anchors.fill: parent
                    color: "#E0E0E0"
                    // The picture keeps to the tile's round corners.
                    layer.enabled: true
                    layer.effect: OpacityMask {
                        maskSource: CornerMask {
                            width: picture.width
                            height: picture.height
                            topLeft: 20
                            topRight: 20
                            bottomRight: 20
                            bottomLeft: 20
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        sourceComponent: grid.pictureMode === "blossom" ? blossomCard
                                       : grid.pictureMode === "fruit" ? fruitCard : plainPicture
                        onLoaded: {
                            item.plantId = modelData.plantId
                            item.imageUrl = modelData.imageUrl
                        }
                    }
                }
                Rectangle {
                    x: 5
                    y: 5
                    width: Math.min(parent.width - 10, grid.screenWidth / grid.columns - 16)
                    height: tileLabel.height + 4
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.6)
                    OutlinedText {
                        id: tileLabel
                        objectName: "photoTileLabel"
                        x: 4
                        y: 2
                        width: parent.width - 8
                        height: 24
                        text: modelData.label
                        color: modelData.evergreen ? "#C4FCC7" : "white"
                        font.pixelSize: 20
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        outlineColor: "black"
                        offset: 1.5
                        blur: 1
                        underline: modelData.hedge
                        underlineColor: modelData.evergreen ? "#2E7D32" : "white"
                        underlineThickness: 2
                    }
                }
                TapHandler {
                    onTapped: DashboardFigures.openGardenPhotoTile(grid.gardenPlants, index)
                }
            }
        }
    }

    Component {
        id: blossomCard
        PlantPhotoCardBlossomF {}
    }
    Component {
        id: fruitCard
        PlantPhotoCardFruit {}
    }
    Component {
        id: plainPicture
        PersistentPlantImage {}
    }
}
