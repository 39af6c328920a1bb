// The shortened market card of the home page's block: the same content, smaller, with the
// category's chip over the picture's lower edge.
import QtQuick
import Hortana.Market

MarketEntryCard {
    compact: true
}
