// The side items of a SwipeDelegate, owned by the delegate.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

// Qt 6.4's SwipeDelegate makes its swipe.left/right/behind item in a context of
// its own and gives neither a QObject owner: the item is only drawn in the
// delegate, so both outlive it and are never freed. A delegate hands each new
// side item here (`swipe.onRightItemChanged: SwipeItems.adopt(swipe.rightItem, card)`),
// and the delegate's end then ends the item and its context. OwnedSwipeDelegate
// does this for every side item.
class SwipeItems final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static SwipeItems *create(QQmlEngine *, QJSEngine *) { return new SwipeItems(); }

    Q_INVOKABLE static void adopt(QObject *item, QObject *delegate);
};

} // namespace hortana::presentation
