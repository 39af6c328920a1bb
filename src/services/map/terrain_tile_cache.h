// The process-wide cache of terrain-RGB elevation tiles: the 256 most recently
// used tiles in memory, one shared download per tile in flight, and PNG files
// in the app's cache folder trusted for 30 days. UI thread only.
#pragma once

#include <QCoroTask>

#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace hortana::services {

class TerrainTileCache final : public QObject
{
    Q_OBJECT

public:
    static constexpr int memoryTiles = 256;
    // A file this old (or older) is fetched again.
    static constexpr qint64 trustedForMs = 30ll * 24 * 60 * 60 * 1000;

    // `host`: the satellite tile host (its terrain path lies below it);
    // `cacheDir` empty: `defaultCacheDirectory()`.
    explicit TerrainTileCache(QString host, QString cacheDir = {}, QObject *parent = nullptr);

    // The one cache of the running app, on the installation's host.
    [[nodiscard]] static TerrainTileCache &instance();
    // "<XDG cache>/hortana/terrain_rgb_cache".
    [[nodiscard]] static QString defaultCacheDirectory();

    // The tile's PNG bytes, or none when it could not be had. Never throws.
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> get(int z, int x, int y, QString token);

    [[nodiscard]] QUrl tileUrl(int z, int x, int y, const QString &token) const;
    [[nodiscard]] QString cacheDirectory() const { return m_cacheDirSetting; }
    // Memory keys, least recently used first.
    [[nodiscard]] const QStringList &recency() const { return m_recency; }
    [[nodiscard]] bool holds(const QString &key) const { return m_memory.contains(key); }
    [[nodiscard]] int inFlight() const { return int(m_inFlight.size()); }

    using Answer = std::optional<QByteArray>;

private:
    friend QCoro::Task<void> loadTerrainTile(QPointer<TerrainTileCache> self, QString key, int z, int x, int y,
                                             QString token, std::shared_ptr<QPromise<Answer>> promise);

    void touch(const QString &key, const QByteArray &bytes);
    void writeDisk(const QString &key, const QByteArray &bytes);
    // Resolved and created on first use; throws when the folder cannot be made.
    [[nodiscard]] QString cacheDir();

    QString m_host;
    QString m_cacheDirSetting;
    QString m_cacheDir;
    QNetworkAccessManager m_network;
    QHash<QString, QByteArray> m_memory;
    QStringList m_recency;
    QHash<QString, QFuture<Answer>> m_inFlight;
};

// `text` with every mention of `url` cut back to the URL without its query,
// and the token itself blanked: request errors are logged without the key.
[[nodiscard]] QString withoutQuery(QString text, const QUrl &url, const QString &token);

} // namespace hortana::services
