// The state of a swipeable card stack: which card is on top, whether a card is moving,
// and the one swipe that can be taken back. The QML stack animates; this decides.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class SwipeStackController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The index of the card on top.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    // A card follows the finger or flies out or back.
    Q_PROPERTY(bool moving READ moving NOTIFY changed)
    Q_PROPERTY(bool canRewind READ canRewind NOTIFY changed)

public:
    explicit SwipeStackController(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] bool moving() const { return m_dragging || m_animating; }
    // Only the latest completed swipe, once, and never while a card moves.
    [[nodiscard]] bool canRewind() const { return m_canRewind && !moving() && m_currentIndex > 0; }

    // Asks the stack to fly the top card out ("left" or "right"), also the one the finger
    // holds; refused while a card flies or comes back.
    Q_INVOKABLE bool swipe(const QString &direction);
    // The finger took or let go of the top card.
    Q_INVOKABLE void setDragging(bool dragging);
    // The stack's fly-out of the top card ended: the next card is on top.
    Q_INVOKABLE void completeSwipe(const QString &direction);
    // Brings the last swiped card back on top; false when it cannot.
    Q_INVOKABLE bool rewind();
    // The rewound card has settled back.
    Q_INVOKABLE void completeRewind();

signals:
    void changed();
    // For the stack: fly the top card out in `direction`, or bring card `index` back.
    void swipeRequested(const QString &direction);
    void rewindRequested(int index);
    // A swipe of card `index` ended.
    void swiped(int index, const QString &direction);

private:
    int m_currentIndex = 0;
    bool m_dragging = false;
    bool m_animating = false;
    bool m_canRewind = false;
};

} // namespace hortana::presentation
