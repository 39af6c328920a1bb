// The side items of a SwipeDelegate, owned by the delegate.
#include "presentation/core/swipe_items.h"

#include <QQmlContext>

namespace hortana::presentation {

void SwipeItems::adopt(QObject *item, QObject *delegate)
{
    if (!item || !delegate || item == delegate)
        return;
    // The item's own context sits in the one the delegate made for it, whose
    // context object is the delegate; a context somebody owns is left alone.
    if (const QQmlContext *own = qmlContext(item)) {
        QQmlContext *made = own->parentContext();
        if (made && !made->parent() && made->contextObject() == delegate)
            made->setParent(item);
    }
    if (!item->parent())
        item->setParent(delegate);
}

} // namespace hortana::presentation
