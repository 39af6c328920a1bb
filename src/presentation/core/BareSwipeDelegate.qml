// A SwipeDelegate that draws nothing of its own, for a row that brings all it shows (a card as
// its content item, its panes): the style's delegate sets up a text, an icon with its colours,
// paddings and a ripple that such a row would make for every row and never show. It owns its
// side items, as OwnedSwipeDelegate does, and slides as the style's delegate slides.
import QtQuick
import QtQuick.Templates as T
import Hortana.Core

T.SwipeDelegate {
    id: control

    swipe.transition: Transition { SmoothedAnimation { velocity: 3; easing.type: Easing.InOutCubic } }
    swipe.onLeftItemChanged: SwipeItems.adopt(swipe.leftItem, control)
    swipe.onRightItemChanged: SwipeItems.adopt(swipe.rightItem, control)
    swipe.onBehindItemChanged: SwipeItems.adopt(swipe.behindItem, control)
}
