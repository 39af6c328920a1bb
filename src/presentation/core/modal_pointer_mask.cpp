// The pointer mask of the pages under modal dialogs.
#include "presentation/core/modal_pointer_mask.h"

#include <QQuickWindow>

#include <algorithm>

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

QList<QObject *> shownPopups(const QQuickWindow *window)
{
    QList<QObject *> popups;
    if (!window)
        return popups;
    for (const QQuickItem *layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem *shown : layer->childItems()) {
            QObject *popup = shown->parent();
            if (shown->isVisible() && popup && popup->inherits("QQuickPopup") && popup->property("visible").toBool())
                popups.append(popup);
        }
    }
    return popups;
}

bool ModalPointerMask::modalShownOver(const QQuickItem *item)
{
    const QList<QObject *> popups = shownPopups(item ? item->window() : nullptr);
    return std::any_of(popups.begin(), popups.end(), [](const QObject *popup) { return popup->property("modal").toBool(); });
}

} // namespace hortana::presentation
