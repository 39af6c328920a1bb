// Flat, deep, heart and water roots.
import QtQuick
import Hortana.Search

PictureTileSelector {
    objectName: "roottypeSelector"
    tileWidthDivisor: 4
    tileHeightDivisor: 5
    cardWidthDivisor: 5
    cardHeightDivisor: 5.5
    // The bar of a root tile is 70 px, not the card's width.
    barWidth: 70
    options: [
        {code: "F", picture: "assets/images/root_flat.png", labelKey: "tFLAT"},
        {code: "T", picture: "assets/images/root_deep.png", labelKey: "tDEEP"},
        {code: "H", picture: "assets/images/root_heart.png", labelKey: "tHEARTROOT"},
        {code: "W", picture: "assets/images/water.png", labelKey: "tWATER"}
    ]
}
