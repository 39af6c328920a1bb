// Catalogue plants as photo tiles, one per distinct plant with how many of the list bear
// its name; a tap hands the tile's index to the owner, which opens the details.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.Core
import Hortana.Dashboard

Item {
    id: grid
    objectName: "plantListGridPhotos"

    // {label, evergreen, hedge, plantId, imageUrl}.
    property var tiles: []
    signal tileTapped(int index)
    readonly property real screenWidth: Window.window ? Window.window.width : width
    readonly property int columns: DashboardFigures.photoColumns(screenWidth)

    implicitHeight: Math.min(view.contentHeight + 16, Window.window ? Window.window.height : 800)

    GridView {
        id: view
        anchors.fill: parent
        anchors.margins: 8
        clip: true
        interactive: contentHeight > height
        cellWidth: width / grid.columns
        cellHeight: cellWidth
        model: grid.tiles
        delegate: Item {
            objectName: "catalogueTile"
            width: view.cellWidth
            height: view.cellHeight
            Item {
                anchors.fill: parent
                anchors.margins: 4
                Rectangle {
                    id: picture
                    anchors.fill: parent
                    color: "#E0E0E0"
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
                    PersistentPlantImage {
                        anchors.fill: parent
                        plantId: modelData.plantId
                        imageUrl: modelData.imageUrl
                    }
                }
                Rectangle {
                    x: 5
                    y: 5
                    width: Math.min(parent.width - 10, grid.screenWidth / grid.columns - 16)
                    height: 28
                    radius: 8
                    color: Qt.rgba(0, 0, 0, 0.6)
                    OutlinedText {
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
                        offset: 1.5
                        underline: modelData.hedge
                        underlineColor: modelData.evergreen ? "#2E7D32" : "white"
                    }
                }
                TapHandler { onTapped: grid.tileTapped(index) }
            }
        }
    }
}
