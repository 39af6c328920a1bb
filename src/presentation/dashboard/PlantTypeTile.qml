// One plant type's picture, 70 high, with the count over it in white with a black outline.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Dashboard

Item {
    id: tile

    property string imagePath
    property int count
    signal tapped()

    // The type pictures are square.
    implicitWidth: 70
    implicitHeight: 70

    SafeAssetImage {
        id: picture
        objectName: "typeTileImage"
        anchors.fill: parent
        path: tile.imagePath
        fit: Image.PreserveAspectFit
    }
    OutlinedText {
        objectName: "typeTileCount"
        anchors.fill: parent
        text: String(tile.count)
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.pixelSize: 25
        font.bold: true
        outlineColor: "black"
        offset: 1
        blur: 1
    }
    TapHandler { onTapped: tile.tapped() }
}
