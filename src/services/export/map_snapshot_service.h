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
#include <optional>

namespace hortana::services {

enum class SnapshotSource { map, calendar, dashboard, other };

struct SnapshotSourceKey final
{
    // The value's name: "map", "calendar", "dashboard", "other".
    [[nodiscard]] static QString key(SnapshotSource source);
    [[nodiscard]] static std::optional<SnapshotSource> fromKey(const QString &key);
};

struct MapSnapshot
{
    QString id;
    QString name;
    SnapshotSource source = SnapshotSource::other;
    // The file's name inside the garden's snapshot folder.
    QString file;
    QDateTime takenAt;
    std::optional<double> centerLatitude;
    std::optional<double> centerLongitude;
    std::optional<double> zoom;
    std::optional<double> widthMetres;
    std::optional<double> heightMetres;
    QStringList visibleLayers;

    [[nodiscard]] domain::Json toMap() const;
    [[nodiscard]] static std::optional<MapSnapshot> fromMap(const domain::Json &map);
    bool operator==(const MapSnapshot &) const = default;
};

// What a new snapshot is handed with.
struct MapSnapshotInput
{
    std::optional<qint64> gardenId;
    QString name;
    QByteArray png;
    SnapshotSource source = SnapshotSource::other;
    std::optional<double> centerLatitude;
    std::optional<double> centerLongitude;
    std::optional<double> zoom;
    std::optional<double> widthMetres;
    std::optional<double> heightMetres;
    QStringList visibleLayers;
};

class MapSnapshotService final
{
public:
    // The one store of the process; its folder is "map_snapshots" of the app's data folder
    // until `setRoot` names another.
    [[nodiscard]] static MapSnapshotService &instance();

    explicit MapSnapshotService(QString root);
    void setRoot(QString root);
    [[nodiscard]] QString root() const { return m_root; }
    [[nodiscard]] QString gardenFolder(qint64 gardenId) const;
    [[nodiscard]] QString manifestPath(qint64 gardenId) const;

    // Writes the PNG as "snap_<UTC ms>_<bytes mod 9999>.png" and records it in the garden's
    // manifest; the stored record, or the reason it was refused or could not be written
    // (nothing recorded then, and no stray file).
    [[nodiscard]] QCoro::Task<std::expected<MapSnapshot, QString>> add(MapSnapshotInput input);
    // The garden's snapshots in the order they were taken.
    [[nodiscard]] QList<MapSnapshot> snapshots(qint64 gardenId);

private:
    [[nodiscard]] QList<MapSnapshot> readManifest(qint64 gardenId) const;

    QString m_root;
    QHash<qint64, QList<MapSnapshot>> m_cache;
};

} // namespace hortana::services
