// The photo disk cache: one download per key and size, shared by every view asking for it.
#include "presentation/plant_cards/cached_photo_lookup.h"

#include "domain/core/logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace hortana::presentation {

namespace {

// One override for the whole process, built on first use. While it is empty, cacheFolder() uses
// the platform's cache location.
QString &folderOverride()
{
    static QString folder;
    return folder;
}

QNetworkAccessManager &network()
{
    static QNetworkAccessManager manager;
    return manager;
}

struct Waiter
{
    // Turns null when the lookup is destroyed during the download, so finish() can skip it.
    QPointer<CachedPhotoLookup> lookup;
    // The lookup's generation when it began to wait; apply() compares it with the current one.
    int generation;
};

// Downloads under way, by target file: later askers wait for the first.
QHash<QString, QList<Waiter>> &pending()
{
    static QHash<QString, QList<Waiter>> waiting;
    return waiting;
}

void finish(const QString &path, bool ok)
{
    // Taking the list removes the entry before any lookup is told, so a later request for this
    // path, after a failure for instance, starts a new download instead of joining one that has
    // ended.
    const QList<Waiter> waiters = pending().take(path);
    for (const Waiter &waiter : waiters) {
        if (waiter.lookup)
            waiter.lookup->apply(waiter.generation, ok, path);
    }
}

// Writes the photo no larger than `limit` along its longer side.
bool store(const QByteArray &body, int limit, const QString &path)
{
    // A body that is no readable picture, such as an error page sent with status 200, gives a null
    // image and counts as a failure.
    QImage image = QImage::fromData(body);
    if (image.isNull())
        return false;
    // Scaling by the longer side keeps the proportions: with a limit of 300, 1200x800 becomes
    // 300x200 and 800x1200 becomes 200x300. Smaller photos are not enlarged.
    if (limit > 0 && std::max(image.width(), image.height()) > limit)
        image = image.width() >= image.height() ? image.scaledToWidth(limit, Qt::SmoothTransformation)
                                                : image.scaledToHeight(limit, Qt::SmoothTransformation);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file that reaches the path only on commit(), so the
    // existence check in start() does not meet a half-written picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG"))
        return false;
    return file.commit();
}

void download(const QString &address, int limit, const QString &path)
{
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network().get(request);
    // The reply itself is the context, not a lookup: the download still fills the cache when the
    // lookups waiting for it are gone.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, address, limit, path] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool ok = false;
        if (reply->error() == QNetworkReply::NoError && status == 200)
            ok = store(reply->readAll(), limit, path);
        if (!ok)
            domain::logger.debug(u"Fehler beim Laden des Bildes: "_qs + CachedPhotoLookup::loggable(address) + u" ("_qs +
                                 (reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                            : u"status "_qs + QString::number(status)) +
                                 u")"_qs);
        // Must run on failure too, or the path would stay in pending() and later askers would join
        // a download that never answers.
        finish(path, ok);
    });
}

} // namespace

CachedPhotoLookup::CachedPhotoLookup(QObject *parent) : QObject(parent) {}

void CachedPhotoLookup::setCacheKey(const QString &key)
{
    // An unchanged value returns early, so a binding evaluated again does not throw away a
    // finished result.
    if (key == m_cacheKey)
        return;
    m_cacheKey = key;
    emit requestChanged();
    start();
}

void CachedPhotoLookup::setImageUrl(const QString &url)
{
    if (url == m_imageUrl)
        return;
    m_imageUrl = url;
    emit requestChanged();
    start();
}

void CachedPhotoLookup::setLimit(int limit)
{
    if (limit == m_limit)
        return;
    m_limit = limit;
    emit requestChanged();
    start();
}

void CachedPhotoLookup::setCacheFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString CachedPhotoLookup::cacheFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/plant_photos"_qs;
}

QString CachedPhotoLookup::cachedPath(const QString &cacheKey, int limit)
{
    // The hash turns a key of any length and characters into a valid file name. The limit is part
    // of the name, so one photo wanted at 300 and at 600 pixels gets two files.
    const QByteArray hash = QCryptographicHash::hash(cacheKey.toUtf8(), QCryptographicHash::Sha1).toHex();
    return cacheFolder() + u'/' + QString::fromLatin1(hash) + u'_' + QString::number(limit) + u".png"_qs;
}

QString CachedPhotoLookup::loggable(const QString &address)
{
    // Drops the fragment and any user name and password as well.
    return QUrl(address).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

void CachedPhotoLookup::componentComplete()
{
    // Until this is set start() does nothing, so properties given while the component is being
    // built cause no lookup of their own.
    m_complete = true;
    start();
}

void CachedPhotoLookup::start()
{
    if (!m_complete)
        return;
    // Outdates any answer still under way for the former request.
    ++m_generation;
    m_status = u"pending"_qs;
    m_file = QUrl();
    emit resultChanged();
    // The timer already waiting reads the members when it fires, so it serves this newer request
    // too.
    if (m_scheduled)
        return;
    m_scheduled = true;
    // Key, address and limit are set by one binding pass: look up once, after it.
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        // Without a cache key the address names the file, so a changed address means a new
        // download.
        const QString key = m_cacheKey.isEmpty() ? m_imageUrl : m_cacheKey;
        const QUrl address(m_imageUrl);
        if (m_imageUrl.trimmed().isEmpty() || !(address.scheme() == u"http" || address.scheme() == u"https")) {
            apply(m_generation, false, {});
            return;
        }
        const QString path = cachedPath(key, m_limit);
        // A stored file is used as it is, whatever its age.
        if (QFileInfo::exists(path)) {
            apply(m_generation, true, path);
            return;
        }
        // The path depends on key and limit only, so lookups with different addresses for one key
        // share the first one's download.
        auto &waiting = pending()[path];
        waiting.append({QPointer<CachedPhotoLookup>(this), m_generation});
        if (waiting.size() == 1)
            download(m_imageUrl, m_limit, path);
    });
}

// Takes an answer only for the current request: if the limit changes while generation 3 is
// loading, the counter stands at 4 when that answer comes and it is dropped, though its file stays
// cached.
void CachedPhotoLookup::apply(int generation, bool ok, const QString &path)
{
    if (generation != m_generation)
        return;
    m_status = ok ? u"ready"_qs : u"error"_qs;
    m_file = ok ? QUrl::fromLocalFile(path) : QUrl();
    emit resultChanged();
}

} // namespace hortana::presentation
