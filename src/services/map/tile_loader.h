// Fetches map tiles: one network manager with a disk cache in the XDG cache
// folder, an in-memory LRU of decoded tiles, and cancellation of tiles no
// longer wanted. Tiles are keyed by their full URL.
#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace hortana::services {

class TileLoader final : public QObject
{
    Q_OBJECT

public:
    // `cacheDir` empty: "<XDG cache>/map-tiles". `memoryBytes`: LRU budget.
    explicit TileLoader(const QString &cacheDir = {}, qint64 memoryBytes = 256ll * 1024 * 1024,
                        QObject *parent = nullptr);
    // Keeps tiles only in memory, for when no folder can hold them: the map still shows,
    // it only fetches again what a later loader asks for.
    struct MemoryOnly
    {
    };
    explicit TileLoader(MemoryOnly, qint64 memoryBytes = 256ll * 1024 * 1024, QObject *parent = nullptr);
    ~TileLoader() override;

    // The process-wide loader the map items share.
    [[nodiscard]] static TileLoader &shared();

    // The decoded tile when it is in memory (and marks it recently used).
    [[nodiscard]] const QImage *cached(const QString &url);
    // Asks for `url` on behalf of `owner`; tileLoaded/tileFailed follow unless
    // it is already in memory.
    void request(const QString &url, QObject *owner);
    // Drops every request of `owner` whose URL is not in `wanted`; a download
    // nobody wants any more is aborted.
    void retain(QObject *owner, const QSet<QString> &wanted);
    // Empties the in-memory LRU (the disk cache stays).
    void clearMemory();

    [[nodiscard]] int pendingCount() const { return int(m_pending.size()); }
    // Empty for a loader that keeps tiles only in memory.
    [[nodiscard]] QString cacheDirectory() const { return m_cacheDir; }
    void setUserAgent(const QByteArray &userAgent) { m_userAgent = userAgent; }
    static constexpr qint64 retryAfterMs = 60'000;

signals:
    void tileLoaded(const QString &url);
    void tileFailed(const QString &url);

private:
    struct Pending
    {
        QPointer<QNetworkReply> reply;
        QSet<QObject *> owners;
        // Which request this was: later ones wait behind earlier ones for a place on the wire.
        quint64 order = 0;
    };
    void finished(const QString &url, QNetworkReply *reply);
    void dropOwner(QObject *owner);

    QNetworkAccessManager m_network;
    QString m_cacheDir;
    QByteArray m_userAgent;
    QCache<QString, QImage> m_memory;
    QHash<QString, Pending> m_pending;
    // When each failed URL failed: it is not asked again for a while, so a
    // refused key does not hammer the service, yet a passing outage heals.
    QHash<QString, qint64> m_failed;
    QElapsedTimer m_clock;
    QSet<QObject *> m_watchedOwners;
    quint64 m_nextOrder = 0;
};

} // namespace hortana::services
