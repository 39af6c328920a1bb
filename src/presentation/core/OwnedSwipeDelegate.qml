// A SwipeDelegate that owns its side items: the toolkit's own only draws them,
// and they would outlive it with the context it made for them.
import QtQuick
import QtQuick.Controls
import Hortana.Core

SwipeDelegate {
    id: control

    swipe.onLeftItemChanged: SwipeItems.adopt(swipe.leftItem, control)
    swipe.onRightItemChanged: SwipeItems.adopt(swipe.rightItem, control)
    swipe.onBehindItemChanged: SwipeItems.adopt(swipe.behindItem, control)
}
