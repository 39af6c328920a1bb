// The terrain tile cache.
#include "services/map/terrain_tile_cache.h"

#include "domain/core/logger.h"
#include "services/images/platform_image_compressor.h"
#include "services/map/map_service_settings.h"
#include "services/map/terrain/terrain_tile_cover.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoro/QCoroFuture>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrlQuery>
#include <QtConcurrent/QtConcurrentRun>

namespace hortana::services {

// Serves elevation tiles as PNG bytes, trying memory, then a download already under way, then the
// disk file, then the network. get() answers a memory hit itself; otherwise it starts
// loadTerrainTile or joins the running one, and all waiters share one future. Bytes from disk or
// network pass through touch(), which keeps the memory map and the recency list in step, and
// network bytes also go to writeDisk(). Failures are logged and end as an empty answer that is not
// remembered, so a later get() tries again. Fetch errors pass through withoutQuery first, because
// the request URL carries the token.
QString withoutQuery(QString text, const QUrl &url, const QString &token)
{
    const QString bare = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    for (const QString &form : {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()}) {
        if (!form.isEmpty())
            text.replace(form, bare);
    }
    if (!token.isEmpty()) {
        text.replace(token, u"…"_qs);
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(token)), u"…"_qs);
    }
    return text;
}

TerrainTileCache::TerrainTileCache(QString host, QString cacheDir, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_cacheDirSetting(cacheDir.isEmpty() ? defaultCacheDirectory() : std::move(cacheDir))
{
    // tileUrl() appends a path that begins with a slash, so "host//" is cut to "host" to avoid a
    // doubled one.
    while (m_host.endsWith(u'/'))
        m_host.chop(1);
}

TerrainTileCache &TerrainTileCache::instance()
{
    // Created on the first call and never deleted, so the host read then stays in use until the
    // process ends.
    static auto *cache = new TerrainTileCache(MapServiceSettings::loadHosts({}).mapbox);
    return *cache;
}

QString TerrainTileCache::defaultCacheDirectory()
{
    // The app's own cache folder: the shared temporary folder is open to every
    // user of the machine, who could plant heights there.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/hortana/terrain_rgb_cache"_qs;
}

QUrl TerrainTileCache::tileUrl(int z, int x, int y, const QString &token) const
{
    QUrl url(m_host + u"/v4/mapbox.terrain-rgb/%1/%2/%3.pngraw"_qs.arg(z).arg(x).arg(y));
    QUrlQuery query;
    // Encoding the token first turns "+" into "%2B"; left bare, a server could read it as a space.
    query.addQueryItem(u"access_token"_qs, QString::fromLatin1(QUrl::toPercentEncoding(token)));
    url.setQuery(query);
    return url;
}

QCoro::Task<void> loadTerrainTile(QPointer<TerrainTileCache> self, QString key, int z, int x, int y, QString token,
                                  std::shared_ptr<QPromise<TerrainTileCache::Answer>> promise);

QCoro::Task<std::optional<QByteArray>> TerrainTileCache::get(int z, int x, int y, QString token)
{
    const QString key = terrainTileKey(z, x, y);
    if (const auto found = m_memory.constFind(key); found != m_memory.constEnd()) {
        // Copied out before touch(), which writes to the same hash and may leave the iterator
        // invalid.
        Answer bytes = *found;
        touch(key, *bytes);
        co_return bytes;
    }
    QFuture<Answer> pending = m_inFlight.value(key);
    if (!m_inFlight.contains(key)) {
        auto promise = std::make_shared<QPromise<Answer>>();
        promise->start();
        pending = promise->future();
        // Must be registered before the loader starts: a disk hit runs to its end inside that call
        // and removes the key again. The local copy in `pending` still holds the answer.
        m_inFlight.insert(key, pending);
        (void)loadTerrainTile(QPointer(this), key, z, x, y, std::move(token), promise);
    }
    co_await pending;
    Answer answer = pending.result();
    co_return answer;
}

// Disk first, then the network; every outcome finishes the shared answer.
QCoro::Task<void> loadTerrainTile(QPointer<TerrainTileCache> self, QString key, int z, int x, int y, QString token,
                                  std::shared_ptr<QPromise<TerrainTileCache::Answer>> promise)
{
    TerrainTileCache::Answer answer;
    const auto finish = [&] {
        // The cache may be gone by now, but the promise is fulfilled regardless, or the waiting
        // callers would never resume.
        if (self)
            self->m_inFlight.remove(key);
        promise->addResult(answer);
        promise->finish();
    };
    try {
        const QFileInfo file(QDir(self->cacheDir()).filePath(key + u".png"_qs));
        if (file.exists()) {
            const qint64 age = file.lastModified().msecsTo(QDateTime::currentDateTime());
            // A file 29 days old (2,505,600,000 ms) is below the limit of 2,592,000,000 ms and is
            // used; at exactly 30 days it is downloaded again.
            if (age < TerrainTileCache::trustedForMs) {
                answer = readWholeFile(file.filePath());
                self->touch(key, *answer);
                finish();
                co_return;
            }
        }
    } catch (const std::exception &error) {
        qCInfo(domain::logTerrain).noquote() << u"Terrain cache: disk read failed for %1: %2"_qs.arg(key, QString::fromUtf8(error.what()));
    }
    const QUrl url = self->tileUrl(z, x, y, token);
    try {
        HttpAnswer reply = co_await httpGet(self->m_network, url);
        // The object can be destroyed while the request is suspended, so `self` is tested again
        // before its members are used.
        if (!self) {
            finish();
            co_return;
        }
        if (reply.status == 200) {
            answer = std::move(reply.body);
            self->touch(key, *answer);
            self->writeDisk(key, *answer);
        } else {
            qCInfo(domain::logTerrain).noquote() << u"Terrain tile %1 → HTTP %2"_qs.arg(key).arg(reply.status);
        }
    } catch (const std::exception &error) {
        qCInfo(domain::logTerrain).noquote() << u"Terrain tile fetch failed for %1: %2"_qs.arg(
            key, withoutQuery(QString::fromUtf8(error.what()), url, token));
    }
    finish();
}

void TerrainTileCache::touch(const QString &key, const QByteArray &bytes)
{
    // Moves the key to the end of the recency list and evicts from the front: a 257th tile pushes
    // out the one unused for longest. Both containers must hold the same keys, or eviction would
    // miss tiles.
    m_memory.insert(key, bytes);
    m_recency.removeOne(key);
    m_recency.append(key);
    while (m_recency.size() > memoryTiles)
        m_memory.remove(m_recency.takeFirst());
}

void TerrainTileCache::writeDisk(const QString &key, const QByteArray &bytes)
{
    QString folder;
    try {
        // Resolved here and not in the worker, because cacheDir() may write m_cacheDir. The worker
        // gets copies only and does not touch this object.
        folder = cacheDir();
    } catch (const std::exception &error) {
        qCInfo(domain::logTerrain).noquote() << u"Terrain cache: disk write failed for %1: %2"_qs.arg(key, QString::fromUtf8(error.what()));
        return;
    }
    // Not awaited: the tile is handed out from memory meanwhile.
    (void)QtConcurrent::run([path = QDir(folder).filePath(key + u".png"_qs), key, bytes] {
        try {
            writeFileAtomically(path, bytes);
        } catch (const std::exception &error) {
            qCInfo(domain::logTerrain).noquote()
                << u"Terrain cache: disk write failed for %1: %2"_qs.arg(key, QString::fromUtf8(error.what()));
        }
    });
}

QString TerrainTileCache::cacheDir()
{
    if (m_cacheDir.isEmpty()) {
        // m_cacheDir is set only after success, so a failed creation is tried again on the next
        // call.
        if (!QDir().mkpath(m_cacheDirSetting))
            throw std::runtime_error(QStringLiteral("cannot create %1").arg(m_cacheDirSetting).toStdString());
        m_cacheDir = m_cacheDirSetting;
    }
    return m_cacheDir;
}

} // namespace hortana::services
