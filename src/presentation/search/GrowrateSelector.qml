// Growth rate levels 1 to 5 as pictures.
import QtQuick
import Hortana.Search

PictureTileSelector {
    objectName: "growrateSelector"
    tileWidthDivisor: 5
    tileHeightDivisor: 5
    options: [1, 2, 3, 4, 5].map(level => ({code: level, picture: "assets/images/growrate" + level + ".png"}))
}
