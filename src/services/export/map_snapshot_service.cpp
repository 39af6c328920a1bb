// The snapshot store of the PDF report.
#include "services/export/map_snapshot_service.h"

#include "domain/core/logger.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

namespace hortana::services {

using domain::Json;

namespace {

template <typename T>
Json snapshotValue(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

std::optional<double> snapshotNumber(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_number() ? std::optional<double>(it->get<double>()) : std::nullopt;
}

QString snapshotText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

QString SnapshotSourceKey::key(SnapshotSource source)
{
    switch (source) {
    case SnapshotSource::map:
        return u"map"_qs;
    case SnapshotSource::calendar:
        return u"calendar"_qs;
    case SnapshotSource::dashboard:
        return u"dashboard"_qs;
    case SnapshotSource::other:
        break;
    }
    return u"other"_qs;
}

std::optional<SnapshotSource> SnapshotSourceKey::fromKey(const QString &key)
{
    for (SnapshotSource source :
         {SnapshotSource::map, SnapshotSource::calendar, SnapshotSource::dashboard, SnapshotSource::other}) {
        if (SnapshotSourceKey::key(source) == key)
            return source;
    }
    return std::nullopt;
}

Json MapSnapshot::toMap() const
{
    Json layers = Json::array();
    for (const QString &layer : visibleLayers)
        layers.push_back(layer.toStdString());
    Json map = Json::object();
    map["id"] = id.toStdString();
    map["name"] = name.toStdString();
    map["source"] = SnapshotSourceKey::key(source).toStdString();
    map["file"] = file.toStdString();
    map["takenAt"] = takenAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    map["centerLat"] = snapshotValue(centerLatitude);
    map["centerLng"] = snapshotValue(centerLongitude);
    map["zoom"] = snapshotValue(zoom);
    map["widthMeters"] = snapshotValue(widthMetres);
    map["heightMeters"] = snapshotValue(heightMetres);
    map["visibleLayers"] = std::move(layers);
    return map;
}

std::optional<MapSnapshot> MapSnapshot::fromMap(const Json &map)
{
    if (!map.is_object())
        return std::nullopt;
    MapSnapshot snapshot;
    snapshot.id = snapshotText(map, "id");
    snapshot.name = snapshotText(map, "name");
    snapshot.source = SnapshotSourceKey::fromKey(snapshotText(map, "source")).value_or(SnapshotSource::other);
    snapshot.file = snapshotText(map, "file");
    snapshot.takenAt = QDateTime::fromString(snapshotText(map, "takenAt"), Qt::ISODateWithMs);
    snapshot.centerLatitude = snapshotNumber(map, "centerLat");
    snapshot.centerLongitude = snapshotNumber(map, "centerLng");
    snapshot.zoom = snapshotNumber(map, "zoom");
    snapshot.widthMetres = snapshotNumber(map, "widthMeters");
    snapshot.heightMetres = snapshotNumber(map, "heightMeters");
    if (const auto it = map.find("visibleLayers"); it != map.end() && it->is_array()) {
        for (const Json &layer : *it) {
            if (layer.is_string())
                snapshot.visibleLayers.append(QString::fromStdString(layer.get<std::string>()));
        }
    }
    if (snapshot.file.isEmpty())
        return std::nullopt;
    return snapshot;
}

MapSnapshotService &MapSnapshotService::instance()
{
    static MapSnapshotService service(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(u"map_snapshots"_qs));
    return service;
}

MapSnapshotService::MapSnapshotService(QString root)
    : m_root(std::move(root))
{
}

void MapSnapshotService::setRoot(QString root)
{
    m_root = std::move(root);
    m_cache.clear();
}

QString MapSnapshotService::gardenFolder(qint64 gardenId) const
{
    return QDir(m_root).filePath(u"garden_"_qs + QString::number(gardenId));
}

QString MapSnapshotService::manifestPath(qint64 gardenId) const
{
    return QDir(gardenFolder(gardenId)).filePath(u"manifest.json"_qs);
}

QList<MapSnapshot> MapSnapshotService::readManifest(qint64 gardenId) const
{
    QFile file(manifestPath(gardenId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const Json manifest = Json::parse(file.readAll().toStdString(), nullptr, false);
    QList<MapSnapshot> list;
    if (const auto it = manifest.find("snapshots"); manifest.is_object() && it != manifest.end() && it->is_array()) {
        for (const Json &entry : *it) {
            if (std::optional<MapSnapshot> snapshot = MapSnapshot::fromMap(entry))
                list.append(std::move(*snapshot));
        }
    }
    return list;
}

QList<MapSnapshot> MapSnapshotService::snapshots(qint64 gardenId)
{
    auto it = m_cache.find(gardenId);
    if (it == m_cache.end())
        it = m_cache.insert(gardenId, readManifest(gardenId));
    return *it;
}

QCoro::Task<std::expected<MapSnapshot, QString>> MapSnapshotService::add(MapSnapshotInput input)
{
    if (!input.gardenId)
        co_return std::unexpected(u"Cannot add snapshot without a gardenId"_qs);
    const qint64 gardenId = *input.gardenId;
    const QString folder = gardenFolder(gardenId);
    if (!QDir().mkpath(folder))
        co_return std::unexpected(u"Cannot create the snapshot folder "_qs + folder);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    MapSnapshot snapshot;
    snapshot.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    snapshot.name = input.name;
    snapshot.source = input.source;
    snapshot.file = u"snap_"_qs + QString::number(now.toMSecsSinceEpoch()) + u"_"_qs
                    + QString::number(input.png.size() % 9999) + u".png"_qs;
    snapshot.takenAt = now;
    snapshot.centerLatitude = input.centerLatitude;
    snapshot.centerLongitude = input.centerLongitude;
    snapshot.zoom = input.zoom;
    snapshot.widthMetres = input.widthMetres;
    snapshot.heightMetres = input.heightMetres;
    snapshot.visibleLayers = input.visibleLayers;

    const QString path = QDir(folder).filePath(snapshot.file);
    QSaveFile png(path);
    if (!png.open(QIODevice::WriteOnly) || png.write(input.png) != input.png.size() || !png.commit())
        co_return std::unexpected(png.errorString());

    QList<MapSnapshot> list = snapshots(gardenId);
    list.append(snapshot);
    Json entries = Json::array();
    for (const MapSnapshot &entry : list)
        entries.push_back(entry.toMap());
    Json manifest = Json::object();
    manifest["gardenId"] = gardenId;
    manifest["snapshots"] = std::move(entries);
    const QByteArray manifestBytes = QByteArray::fromStdString(manifest.dump());
    // Written whole or not at all, so a failed write leaves the earlier manifest readable.
    QSaveFile manifestFile(manifestPath(gardenId));
    if (!manifestFile.open(QIODevice::WriteOnly) || manifestFile.write(manifestBytes) != manifestBytes.size()
        || !manifestFile.commit()) {
        QFile::remove(path);
        co_return std::unexpected(manifestFile.errorString());
    }
    m_cache.insert(gardenId, list);
    co_return snapshot;
}

} // namespace hortana::services
