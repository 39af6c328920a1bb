// Tile downloads, caches and cancellation.
#include "services/map/tile_loader.h"

#include "services/map/map_service_settings.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

namespace hortana::services {

// Downloads map tiles and hands them out as decoded images, with tileLoaded or tileFailed
// announcing the result. A caller looks in cached() first, calls request() for what is missing,
// and calls retain() when its set of wanted tiles changes. Each running download has one entry in
// m_pending listing the owners that want it, and finished() moves the result into m_memory or
// notes the time in m_failed. An entry leaves m_pending before its reply is aborted or its result
// is announced, except in the destructor, which disconnects the replies instead.
TileLoader::TileLoader(const QString &cacheDir, qint64 memoryBytes, QObject *parent)
    : QObject(parent)
    , m_cacheDir(cacheDir.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/hortana/map-tiles"_qs
                     : cacheDir)
    , m_userAgent(MapServiceSettings::userAgent())
    , m_memory(qsizetype(memoryBytes / 1024))
{
    auto *disk = new QNetworkDiskCache(&m_network);
    disk->setCacheDirectory(m_cacheDir);
    disk->setMaximumCacheSize(512ll * 1024 * 1024);
    m_network.setCache(disk);
    m_clock.start();
}

TileLoader::TileLoader(MemoryOnly, qint64 memoryBytes, QObject *parent)
    : QObject(parent)
    , m_userAgent(MapServiceSettings::userAgent())
    , m_memory(qsizetype(memoryBytes / 1024))
{
    m_clock.start();
}

TileLoader::~TileLoader()
{
    // abort() emits finished at once; without the disconnect, finished() would erase entries from
    // the hash being walked here.
    for (auto &pending : m_pending) {
        if (pending.reply) {
            pending.reply->disconnect(this);
            pending.reply->abort();
        }
    }
}

TileLoader &TileLoader::shared()
{
    static TileLoader *loader = new TileLoader();
    return *loader;
}

const QImage *TileLoader::cached(const QString &url)
{
    // The cache keeps ownership: a later insert or clearMemory() can delete the image, so the
    // pointer must not be stored.
    return m_memory.object(url);
}

void TileLoader::request(const QString &url, QObject *owner)
{
    if (url.isEmpty() || m_memory.contains(url))
        return;
    if (const auto failed = m_failed.constFind(url); failed != m_failed.cend()) {
        // A tile that failed at 10,000 ms is ignored at 40,000 ms and asked for again from 70,000
        // ms on.
        if (m_clock.elapsed() - *failed < retryAfterMs)
            return;
        m_failed.erase(failed);
    }
    auto it = m_pending.find(url);
    if (it != m_pending.end()) {
        it->owners.insert(owner);
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    m_pending.insert(url, Pending{reply, {owner}, ++m_nextOrder});
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finished(url, reply); });
    // An owner that starts many downloads is connected just once. dropOwner() takes it out of the
    // set, so a new object at the same address gets its own connection.
    if (!m_watchedOwners.contains(owner)) {
        m_watchedOwners.insert(owner);
        connect(owner, &QObject::destroyed, this, [this, owner] { dropOwner(owner); });
    }
}

void TileLoader::finished(const QString &url, QNetworkReply *reply)
{
    reply->deleteLater();
    const auto it = m_pending.find(url);
    // Replies aborted by retain() end here, since their entry is already erased. The comparison
    // keeps a late reply from ending a newer request for the same URL.
    if (it == m_pending.end() || it->reply != reply)
        return;
    m_pending.erase(it);
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return;
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        image.loadFromData(reply->readAll());
    if (image.isNull()) {
        // Noted before the signal, so a slot that asks for the tile again at once is held back by
        // the waiting time.
        m_failed.insert(url, m_clock.elapsed());
        emit tileFailed(url);
        return;
    }
    auto *stored = new QImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // Costs count in KiB, like the budget: a 256 × 256 tile at 4 bytes a pixel costs 256, so the
    // default budget of 262,144 holds 1,024 of them.
    const qsizetype cost = std::max<qsizetype>(1, stored->sizeInBytes() / 1024);
    m_memory.insert(url, stored, cost);
    emit tileLoaded(url);
}

void TileLoader::retain(QObject *owner, const QSet<QString> &wanted)
{
    // Aborting runs finished() immediately, so the replies are collected first and aborted once
    // the walk over m_pending is over.
    std::vector<std::pair<quint64, QPointer<QNetworkReply>>> dropped;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->owners.contains(owner) && !wanted.contains(it.key())) {
            it->owners.remove(owner);
            if (it->owners.isEmpty()) {
                dropped.emplace_back(it->order, it->reply);
                it = m_pending.erase(it);
                continue;
            }
        }
        ++it;
    }
    // The waiting requests go first, newest first: a download on the wire that is aborted
    // frees its place at once, and a dropped request still waiting behind it would take
    // that place and be sent before its own abort arrived.
    std::sort(dropped.begin(), dropped.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[order, reply] : dropped) {
        if (reply)
            reply->abort();
    }
}

void TileLoader::dropOwner(QObject *owner)
{
    // The owner is already being destroyed, so its pointer serves only as a key and must not be
    // dereferenced.
    m_watchedOwners.remove(owner);
    retain(owner, {});
}

void TileLoader::clearMemory()
{
    m_memory.clear();
}

} // namespace hortana::services
