// The card stack's top index, moves and single rewind.
#include "presentation/discover/swipe_stack_controller.h"

namespace hortana::presentation {

// Guards a card stack with flags: swipe() and rewind() start a move and signal the view, which
// must call completeSwipe() or completeRewind() when its animation ends. Until then the animating
// flag makes further swipes and rewinds fail.
bool SwipeStackController::swipe(const QString &direction)
{
    if (m_animating || (direction != u"left"_qs && direction != u"right"_qs))
        return false;
    m_dragging = false;
    m_animating = true;
    emit changed();
    emit swipeRequested(direction);
    return true;
}

void SwipeStackController::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    emit changed();
}

void SwipeStackController::completeSwipe(const QString &direction)
{
    if (!m_animating)
        return;
    // The index is kept before the increment, because swiped must name the card that left, not the
    // new top one.
    const int index = m_currentIndex;
    ++m_currentIndex;
    m_animating = false;
    m_canRewind = true;
    emit changed();
    emit swiped(index, direction);
}

bool SwipeStackController::rewind()
{
    if (!canRewind())
        return false;
    --m_currentIndex;
    // Cleared here, so a second rewind needs another completed swipe first.
    m_canRewind = false;
    m_animating = true;
    emit changed();
    emit rewindRequested(m_currentIndex);
    return true;
}

void SwipeStackController::completeRewind()
{
    if (!m_animating)
        return;
    m_animating = false;
    emit changed();
}

} // namespace hortana::presentation
