// The pointer mask of the pages under modal dialogs.
#include "presentation/core/modal_pointer_mask.h"

#include <QQuickWindow>

namespace hortana::presentation {

void ModalPointerMask::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    m_item = item;
    emit itemChanged();
}

bool ModalPointerMask::contains(const QPointF &point) const
{
    if (!m_item || !QRectF(0, 0, m_item->width(), m_item->height()).contains(point))
        return false;
    return !modalShownOver(m_item);
}

bool ModalPointerMask::modalShownOver(const QQuickItem *item)
{
    const QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return false;
    // Every popup shows its item on the window's overlay, whoever its parent is.
    for (const QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *shown : layer->childItems()) {
            const QObject *popup = shown->parent();
            if (shown->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("modal").toBool()
                && popup->property("visible").toBool())
                return true;
        }
    }
    return false;
}

} // namespace hortana::presentation
