// An element placed on a card at fractions of the card's width W and height H: from the
// left (l), top (t), right (r) or bottom (b) edge, wd × W wide; centred on the axis with
// no edge given. Elements past the card's edge are cut by the card, which clips.
import QtQuick

Item {
    id: root

    // Fractions; NaN when not given.
    property real l: NaN
    property real t: NaN
    property real r: NaN
    property real b: NaN
    property real wd: NaN
    // Fraction of H; the width's box when not given.
    property real ht: NaN
    // Drawn over the elements declared after it.
    property bool raised: false
    readonly property real cardWidth: parent ? parent.width : 0
    readonly property real cardHeight: parent ? parent.height : 0

    width: isNaN(wd) ? implicitWidth : wd * cardWidth
    height: isNaN(ht) ? (isNaN(wd) ? implicitHeight : width) : ht * cardHeight
    x: !isNaN(l) ? l * cardWidth : !isNaN(r) ? cardWidth - width - r * cardWidth : (cardWidth - width) / 2
    y: !isNaN(t) ? t * cardHeight : !isNaN(b) ? cardHeight - height - b * cardHeight : (cardHeight - height) / 2
    z: raised ? 1 : 0
}
