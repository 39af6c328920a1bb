// Stone ("R"), lime ("K"), salt ("S") and pollution ("P") tolerance.
import QtQuick
import Hortana.Search

PictureTileSelector {
    objectName: "limeStoneSelector"
    tileWidthDivisor: 4
    tileHeightDivisor: 4
    cardWidthDivisor: 4.5
    cardHeightDivisor: 4.5
    options: SearchTables.limeStoneTiles
}
