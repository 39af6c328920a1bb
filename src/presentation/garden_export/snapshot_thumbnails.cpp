// The stored snapshots' pictures through an image provider.
#include "presentation/garden_export/snapshot_thumbnails.h"

#include "services/export/map_snapshot_service.h"

namespace hortana::presentation {

// Serves stored map snapshots to QML as images and builds the matching addresses.
// SnapshotThumbnails::source() writes garden id and snapshot id into the path, and requestImage()
// splits them again, so both must keep the same order and separator. The provider is registered
// when QML creates the singleton, which therefore has to happen before such an address is loaded.
QImage SnapshotThumbnailProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    bool ok = false;
    const qint64 gardenId = id.section(u'/', 0, 0).toLongLong(&ok);
    // Takes everything after the first slash: "12/a/b" is garden 12, snapshot "a/b".
    const QString snapshotId = id.section(u'/', 1);
    if (!ok || snapshotId.isEmpty())
        return {};
    // The store is read on the UI thread only: its thumbnails load synchronously.
    for (services::GardenMapSnapshot snapshot : services::MapSnapshotService::instance().list(gardenId)) {
        if (snapshot.id != snapshotId)
            continue;
        const std::optional<QByteArray> bytes = snapshot.loadBytes();
        QImage image = bytes ? QImage::fromData(*bytes) : QImage();
        // Scaling covers the requested box rather than fitting inside it: 400x200 asked for as
        // 100x100 becomes 200x100. Without two positive sides the picture keeps its own size.
        if (!image.isNull() && requestedSize.width() > 0 && requestedSize.height() > 0)
            image = image.scaled(requestedSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        if (size)
            *size = image.size();
        return image;
    }
    return {};
}

SnapshotThumbnails *SnapshotThumbnails::create(QQmlEngine *engine, QJSEngine *)
{
    // The engine owns the provider it is given; the check keeps an already registered one in
    // place.
    if (engine && !engine->imageProvider(QString::fromLatin1(providerId)))
        engine->addImageProvider(QString::fromLatin1(providerId), new SnapshotThumbnailProvider);
    return new SnapshotThumbnails;
}

QString SnapshotThumbnails::source(qint64 gardenId, const QString &snapshotId) const
{
    return u"image://"_qs + QString::fromLatin1(providerId) + u'/' + QString::number(gardenId) + u'/' +
           snapshotId;
}

} // namespace hortana::presentation
