// The in-memory store of masked drone pictures.
#include "presentation/drone/drone_picture_store.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace hortana::presentation {

namespace {

// Keeps masked pictures as encoded bytes in one table for the whole process and decodes them when
// an image item asks. put() files the bytes under a new number and returns the address, the
// provider looks that number up, and release() removes it; one mutex guards table and counter.
const QString providerName = QStringLiteral("dronemask");

struct Store
{
    // Images decode on the loader's threads.
    QMutex mutex;
    QHash<QString, QByteArray> pictures;
    // Numbers are not reused, so a picture cached under an old address cannot appear for a new
    // one.
    quint64 next = 1;
};

Store &store()
{
    static Store s;
    return s;
}

class DroneMaskImageProvider final : public QQuickImageProvider
{
public:
    DroneMaskImageProvider() : QQuickImageProvider(QQuickImageProvider::Image, ForceAsynchronousImageLoading) {}

    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        QByteArray bytes;
        {
            QMutexLocker lock(&store().mutex);
            // The copy shares the bytes and keeps them alive if release() runs during decoding,
            // which happens outside the lock.
            bytes = store().pictures.value(id);
        }
        QImage image;
        image.loadFromData(bytes);
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

void DronePictureStore::serveOn(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(providerName))
        engine->addImageProvider(providerName, new DroneMaskImageProvider);
}

QUrl DronePictureStore::put(QByteArray bytes)
{
    QMutexLocker lock(&store().mutex);
    const QString id = QString::number(store().next++);
    store().pictures.insert(id, std::move(bytes));
    return QUrl(u"image://"_qs + providerName + u'/' + id);
}

void DronePictureStore::release(const QUrl &url)
{
    if (url.scheme() != u"image" || url.host() != providerName)
        return;
    QMutexLocker lock(&store().mutex);
    // The path reads "/7", so the leading slash is dropped to get the key.
    store().pictures.remove(url.path().mid(1));
}

} // namespace hortana::presentation
