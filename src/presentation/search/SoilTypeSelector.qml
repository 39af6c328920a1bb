// Light, medium, heavy and clay soil.
import QtQuick
import Hortana.Search

PictureTileSelector {
    objectName: "soilTypeSelector"
    tileWidthDivisor: 4
    tileHeightDivisor: 3
    cardWidthDivisor: 4.5
    cardHeightDivisor: 3.5
    options: SearchTables.soilTypeTiles
}
