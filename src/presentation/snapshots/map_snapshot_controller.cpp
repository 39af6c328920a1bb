// Capturing a boundary's content.
#include "presentation/snapshots/map_snapshot_controller.h"

#include "domain/core/logger.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

namespace hortana::presentation {

void MapSnapshotController::setBoundary(QQuickItem *item)
{
    if (item == m_boundary)
        return;
    m_boundary = item;
    emit boundaryChanged();
}

QCoro::Task<std::optional<QByteArray>> MapSnapshotController::capture()
{
    const auto failed = [](const QString &why) {
        domain::logger.error(u"Snapshot capture failed: "_qs + why);
        return std::optional<QByteArray>();
    };
    QPointer<QQuickItem> item = m_boundary;
    if (!item || !item->window() || !item->isVisible() || item->width() <= 0 || item->height() <= 0)
        co_return std::nullopt;
    const QSize target = (item->size() * pixelRatio).toSize();
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage(target);
    if (!grab)
        co_return failed(u"the content cannot be rendered"_qs);
    // A grab is answered from the next frame; a window that never renders one would keep
    // the press waiting, so it is asked for one.
    item->window()->update();
    co_await qCoro(grab.data(), &QQuickItemGrabResult::ready);
    const QImage image = grab->image();
    if (image.isNull())
        co_return failed(u"the rendered picture is empty"_qs);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        co_return failed(u"PNG encoding failed"_qs);
    co_return png;
}

} // namespace hortana::presentation
