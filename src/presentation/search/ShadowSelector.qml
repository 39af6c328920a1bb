// Shade tolerance levels 1 to 4 as pictures.
import QtQuick
import Hortana.Search

PictureTileSelector {
    objectName: "shadowSelector"
    tileWidthDivisor: 4
    tileHeightDivisor: 5
    options: [1, 2, 3, 4].map(level => ({code: level, picture: "assets/images/shadow" + level + ".png"}))
}
