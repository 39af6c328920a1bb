// The store of pictures taken for a garden's PDF report (map, calendar, dashboard):
// PNG files in one folder per garden with a manifest that records what each shows.
#pragma once

#include "domain/core/map_reader.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <expected>
#include <functional>
#include <optional>

namespace hortana::services {

enum class SnapshotSource { map, calendar, dashboard, other };

struct SnapshotSourceKey final
{
    // The value's name: "map", "calendar", "dashboard", "other".
    [[nodiscard]] static QString key(SnapshotSource source);
    // The value of exactly that key; anything else (none included): other.
    [[nodiscard]] static SnapshotSource fromKey(const std::optional<QString> &key);
};

// One stored picture.
struct GardenMapSnapshot
{
    // "snap_" + UTC milliseconds + "_" + the PNG's byte count modulo 9999.
    QString id;
    // The PNG, once known.
    std::optional<QByteArray> bytes;
    // The file's name as the manifest has it.
    QString fileName;
    // The file in the garden's folder; empty when the stored name is not "<id>.png" for a
    // plain id, so a manifest can never point outside the folder.
    QString filePath;
    QString name;
    SnapshotSource source = SnapshotSource::other;
    std::optional<double> centerLat;
    std::optional<double> centerLng;
    std::optional<double> zoom;
    std::optional<double> widthMeters;
    std::optional<double> heightMeters;
    QStringList visibleLayers;
    QDateTime takenAt;

    // The bytes, read from the file once; none when it is missing or refused.
    [[nodiscard]] std::optional<QByteArray> loadBytes();

    // The manifest's object, keys in the stored order.
    [[nodiscard]] domain::Json toMap() const;
    // None when the object breaks the format (which makes the whole manifest unreadable).
    [[nodiscard]] static std::optional<GardenMapSnapshot> fromMap(const domain::Json &map, const QString &folder);
    // Equal in what is stored; the bytes are a cache.
    [[nodiscard]] bool operator==(const GardenMapSnapshot &other) const;
};

// What a new snapshot is handed with.
struct MapSnapshotInput
{
    std::optional<qint64> gardenId;
    QString name;
    QByteArray png;
    SnapshotSource source = SnapshotSource::other;
    std::optional<double> centerLat;
    std::optional<double> centerLng;
    std::optional<double> zoom;
    std::optional<double> widthMeters;
    std::optional<double> heightMeters;
    QStringList visibleLayers;
};

class MapSnapshotService final
{
public:
    // The one store of the process; its folder is "exports/snapshots" of the app's
    // documents folder (`setRoot` names it at start-up).
    [[nodiscard]] static MapSnapshotService &instance();

    explicit MapSnapshotService(QString root);
    void setRoot(QString root);
    [[nodiscard]] QString root() const { return m_root; }
    // "<root>/<garden id>", created when missing.
    [[nodiscard]] QString gardenFolder(qint64 gardenId) const;
    [[nodiscard]] QString manifestPath(qint64 gardenId) const;
    // The time new snapshots are stamped with.
    void setClock(std::function<QDateTime()> clock);

    // The garden's snapshots, newest first; read from disk once, then kept. An unreadable
    // manifest lists as empty (its PNG files stay).
    [[nodiscard]] const QList<GardenMapSnapshot> &list(std::optional<qint64> gardenId);
    // Writes the PNG as "<id>.png" and records it; the stored picture, or the reason it
    // was refused or could not be written (nothing recorded then, and no stray file).
    [[nodiscard]] QCoro::Task<std::expected<GardenMapSnapshot, QString>> add(MapSnapshotInput input);
    // Gives the picture the name; an id not stored changes nothing.
    [[nodiscard]] std::expected<void, QString> rename(std::optional<qint64> gardenId, const QString &id,
                                                      const QString &name);
    // Removes the picture and its file ("Snapshot <id> not found" when there is none); a
    // file already gone is no error.
    [[nodiscard]] std::expected<void, QString> deleteSnapshot(std::optional<qint64> gardenId, const QString &id);

private:
    [[nodiscard]] QList<GardenMapSnapshot> readManifest(qint64 gardenId) const;
    // Replaces the manifest whole or not at all, then the cached list.
    [[nodiscard]] std::expected<void, QString> store(qint64 gardenId, QList<GardenMapSnapshot> snapshots);

    QString m_root;
    std::function<QDateTime()> m_clock;
    QHash<qint64, QList<GardenMapSnapshot>> m_cache;
};

} // namespace hortana::services
