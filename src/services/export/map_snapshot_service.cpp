// The snapshot store of the PDF report.
#include "services/export/map_snapshot_service.h"

#include "domain/core/logger.h"
#include "services/export/file_export_helper.h"
#include "services/images/platform_image_compressor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace hortana::services {

using domain::Json;

namespace {

// Keeps each garden's report pictures as PNG files beside a JSON manifest, and the parsed manifest
// in a cache by garden id. Reading goes through the cached list, which parses the manifest on
// first use. A change copies that list, edits the copy and hands it to the store step, which
// writes the manifest and then replaces the cache, so a failed write leaves the cached list as it
// was. Adding writes the PNG before its record; deleting removes the file before its record. Times
// are kept in UTC and lists are ordered newest first.
Json snapshotValue(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Null or a number; anything else breaks the format.
bool readNumber(const Json &map, const char *key, std::optional<double> &out)
{
    // A missing key and a null both leave the target as it was, so the field keeps its default.
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return true;
    if (!it->is_number())
        return false;
    out = it->get<double>();
    return true;
}

// Null or a text; anything else breaks the format.
bool readOptionalText(const Json &map, const char *key, QString &out)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return true;
    if (!it->is_string())
        return false;
    out = QString::fromStdString(it->get<std::string>());
    return true;
}

// Stricter than the optional readers: a missing key, a null and a value of another type all give
// none, and the entry is then refused.
std::optional<QString> requiredText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Whole or not at all; the error's text when it could not be written.
std::optional<QString> writeWhole(const QString &path, const QByteArray &bytes)
{
    // Turns the exception into a value, because the callers report failure through std::expected.
    try {
        writeFileAtomically(path, bytes);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

void newestFirst(QList<GardenMapSnapshot> &snapshots)
{
    // Stable, so pictures with the same time keep the order they had.
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const GardenMapSnapshot &a, const GardenMapSnapshot &b) { return a.takenAt > b.takenAt; });
}

} // namespace

QString SnapshotSourceKey::key(SnapshotSource source)
{
    // The last value shares the final return, which also answers for a number outside the enum.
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

SnapshotSource SnapshotSourceKey::fromKey(const std::optional<QString> &key)
{
    // Compares with the names the other direction writes, so the two cannot drift apart. The match
    // is exact: "Map" gives other.
    for (SnapshotSource source : {SnapshotSource::map, SnapshotSource::calendar, SnapshotSource::dashboard}) {
        if (key && SnapshotSourceKey::key(source) == *key)
            return source;
    }
    return SnapshotSource::other;
}

// Not const, since it fills the cache in this snapshot. A file that cannot be opened leaves the
// cache unset, so a later call tries again.
std::optional<QByteArray> GardenMapSnapshot::loadBytes()
{
    if (bytes)
        return bytes;
    if (filePath.isEmpty())
        return std::nullopt;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(domain::logExport) << "Snapshot" << id << "cannot be read:" << file.errorString();
        return std::nullopt;
    }
    bytes = file.readAll();
    return bytes;
}

// The file path and the bytes are not written: the path is rebuilt from the garden's folder on
// reading, so the stored records do not depend on where the root lies.
Json GardenMapSnapshot::toMap() const
{
    Json layers = Json::array();
    for (const QString &layer : visibleLayers)
        layers.push_back(layer.toStdString());
    Json map = Json::object();
    map["id"] = id.toStdString();
    map["fileName"] = fileName.toStdString();
    map["name"] = name.toStdString();
    map["source"] = SnapshotSourceKey::key(source).toStdString();
    map["centerLat"] = snapshotValue(centerLat);
    map["centerLng"] = snapshotValue(centerLng);
    map["zoom"] = snapshotValue(zoom);
    map["widthMeters"] = snapshotValue(widthMeters);
    map["heightMeters"] = snapshotValue(heightMeters);
    map["visibleLayers"] = std::move(layers);
    // Milliseconds are kept so that pictures taken within one second still sort correctly after a
    // reload.
    map["takenAt"] = takenAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    return map;
}

// Refuses the entry at the first field of a wrong type. Id, file name and time must be there; the
// other fields may be missing or null.
std::optional<GardenMapSnapshot> GardenMapSnapshot::fromMap(const Json &map, const QString &folder)
{
    if (!map.is_object())
        return std::nullopt;
    const std::optional<QString> id = requiredText(map, "id");
    const std::optional<QString> fileName = requiredText(map, "fileName");
    const std::optional<QString> takenAt = requiredText(map, "takenAt");
    if (!id || !fileName || !takenAt)
        return std::nullopt;
    GardenMapSnapshot snapshot;
    snapshot.id = *id;
    snapshot.fileName = *fileName;
    // A text that is no ISO date gives an invalid time, which the check below turns into a
    // refusal.
    snapshot.takenAt = QDateTime::fromString(*takenAt, Qt::ISODateWithMs).toUTC();
    if (!snapshot.takenAt.isValid())
        return std::nullopt;
    QString source;
    if (!readOptionalText(map, "name", snapshot.name) || !readOptionalText(map, "source", source))
        return std::nullopt;
    // An unknown source does not break the entry; it is read as other.
    snapshot.source = SnapshotSourceKey::fromKey(source);
    if (!readNumber(map, "centerLat", snapshot.centerLat) || !readNumber(map, "centerLng", snapshot.centerLng)
        || !readNumber(map, "zoom", snapshot.zoom) || !readNumber(map, "widthMeters", snapshot.widthMeters)
        || !readNumber(map, "heightMeters", snapshot.heightMeters))
        return std::nullopt;
    // Missing or null layers leave the list empty, while a single layer that is no text refuses
    // the entry.
    if (const auto it = map.find("visibleLayers"); it != map.end() && !it->is_null()) {
        if (!it->is_array())
            return std::nullopt;
        for (const Json &layer : *it) {
            if (!layer.is_string())
                return std::nullopt;
            snapshot.visibleLayers.append(QString::fromStdString(layer.get<std::string>()));
        }
    }
    // Only "<id>.png" of a plain id is a file of this store.
    static const QRegularExpression plainId(u"^[A-Za-z0-9_-]+$"_qs);
    // Id "snap_5_7" with file "snap_5_7.png" gets a path; id "../x" fails the pattern. Such an
    // entry is still returned, with an empty path, so its record survives the next write but its
    // file is neither read nor deleted.
    if (plainId.match(snapshot.id).hasMatch() && snapshot.fileName == snapshot.id + u".png"_qs)
        snapshot.filePath = QDir(folder).filePath(snapshot.fileName);
    return snapshot;
}

bool GardenMapSnapshot::operator==(const GardenMapSnapshot &other) const
{
    return id == other.id && fileName == other.fileName && filePath == other.filePath && name == other.name
           && source == other.source && centerLat == other.centerLat && centerLng == other.centerLng
           && zoom == other.zoom && widthMeters == other.widthMeters && heightMeters == other.heightMeters
           && visibleLayers == other.visibleLayers && takenAt == other.takenAt;
}

MapSnapshotService &MapSnapshotService::instance()
{
    // Built at the first call, so the documents folder is looked up once; a later change of place
    // has to go through setRoot.
    static MapSnapshotService service(
        QDir(FileExportHelper::getExportFolder(FileExportHelper::appDocumentsFolder())).filePath(u"snapshots"_qs));
    return service;
}

MapSnapshotService::MapSnapshotService(QString root)
    : m_root(std::move(root))
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

void MapSnapshotService::setRoot(QString root)
{
    m_root = std::move(root);
    // The cache is keyed by garden id alone, so without this the lists of the old root would be
    // shown for the new one. References handed out by list end here.
    m_cache.clear();
}

void MapSnapshotService::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QString MapSnapshotService::gardenFolder(qint64 gardenId) const
{
    const QString folder = QDir(m_root).filePath(QString::number(gardenId));
    // The path is returned even when the folder could not be made, which is why add checks for it
    // before writing.
    QDir().mkpath(folder);
    return folder;
}

QString MapSnapshotService::manifestPath(qint64 gardenId) const
{
    return QDir(gardenFolder(gardenId)).filePath(u"manifest.json"_qs);
}

QList<GardenMapSnapshot> MapSnapshotService::readManifest(qint64 gardenId) const
{
    const QString folder = gardenFolder(gardenId);
    QFile file(manifestPath(gardenId));
    // A garden without pictures has no manifest yet; that is the normal start and is not logged.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(domain::logExport) << "Snapshot manifest of garden" << gardenId << "unreadable:" << file.errorString();
        return {};
    }
    // Parsing with exceptions turned off: broken text gives a discarded value, which is no object
    // and so falls into the check below.
    const Json manifest = Json::parse(file.readAll().toStdString(), nullptr, false);
    const auto entries = manifest.is_object() ? manifest.find("snapshots") : manifest.end();
    if (!manifest.is_object() || entries == manifest.end() || !entries->is_array()) {
        qCDebug(domain::logExport) << "Snapshot manifest of garden" << gardenId << "is no manifest";
        return {};
    }
    QList<GardenMapSnapshot> list;
    for (const Json &entry : *entries) {
        std::optional<GardenMapSnapshot> snapshot = GardenMapSnapshot::fromMap(entry, folder);
        // One damaged entry drops those already read too, so callers do not take a partial list
        // for the whole.
        if (!snapshot) {
            qCDebug(domain::logExport) << "Snapshot manifest of garden" << gardenId << "holds a damaged picture";
            return {};
        }
        list.append(std::move(*snapshot));
    }
    // The order in the file is not relied on.
    newestFirst(list);
    return list;
}

// Returns a reference into the cache, which a later insert or setRoot can invalidate; the methods
// that change something copy the list first. An empty result of a failed read is cached as well.
const QList<GardenMapSnapshot> &MapSnapshotService::list(std::optional<qint64> gardenId)
{
    static const QList<GardenMapSnapshot> none;
    if (!gardenId)
        return none;
    auto it = m_cache.find(*gardenId);
    if (it == m_cache.end())
        it = m_cache.insert(*gardenId, readManifest(*gardenId));
    return *it;
}

std::expected<void, QString> MapSnapshotService::store(qint64 gardenId, QList<GardenMapSnapshot> snapshots)
{
    Json entries = Json::array();
    for (const GardenMapSnapshot &entry : snapshots)
        entries.push_back(entry.toMap());
    Json manifest = Json::object();
    manifest["version"] = 1;
    manifest["snapshots"] = std::move(entries);
    // Whole or not at all: a torn manifest would list as empty and the next change
    // would write over every picture's record.
    if (std::optional<QString> error = writeWhole(manifestPath(gardenId), QByteArray::fromStdString(manifest.dump())))
        return std::unexpected(*error);
    // Reached only after the manifest is written, so the cache does not run ahead of the disk.
    m_cache.insert(gardenId, std::move(snapshots));
    return {};
}

QCoro::Task<std::expected<GardenMapSnapshot, QString>> MapSnapshotService::add(MapSnapshotInput input)
{
    if (!input.gardenId)
        co_return std::unexpected(u"Cannot add snapshot without a gardenId"_qs);
    const qint64 gardenId = *input.gardenId;
    const QString folder = gardenFolder(gardenId);
    if (!QFileInfo(folder).isDir())
        co_return std::unexpected(u"Cannot create the snapshot folder "_qs + folder);
    QList<GardenMapSnapshot> snapshots = list(gardenId);

    // Two pictures of one size in one millisecond would share an id and a file: the
    // later one takes the next free millisecond.
    QDateTime now = m_clock().toUTC();
    // The time and the size make the id: 123456 bytes at millisecond 1700000000000 give
    // "snap_1700000000000_3468", as 123456 modulo 9999 is 3468.
    auto idAt = [&](const QDateTime &time) {
        return u"snap_"_qs + QString::number(time.toMSecsSinceEpoch()) + u"_"_qs
               + QString::number(input.png.size() % 9999);
    };
    // Looks at both disk and list, because a PNG can lie there without a record, for instance when
    // the manifest was unreadable, and a record can outlive its file.
    auto taken = [&](const QString &id) {
        return QFile::exists(QDir(folder).filePath(id + u".png"_qs))
               || std::any_of(snapshots.cbegin(), snapshots.cend(),
                              [&](const GardenMapSnapshot &s) { return s.id == id; });
    };
    while (taken(idAt(now)))
        now = now.addMSecs(1);

    GardenMapSnapshot snapshot;
    snapshot.id = idAt(now);
    snapshot.fileName = snapshot.id + u".png"_qs;
    snapshot.filePath = QDir(folder).filePath(snapshot.fileName);
    snapshot.bytes = input.png;
    snapshot.name = input.name;
    snapshot.source = input.source;
    snapshot.centerLat = input.centerLat;
    snapshot.centerLng = input.centerLng;
    snapshot.zoom = input.zoom;
    snapshot.widthMeters = input.widthMeters;
    snapshot.heightMeters = input.heightMeters;
    snapshot.visibleLayers = input.visibleLayers;
    // The shifted time, not the clock's, so the time agrees with the one in the id.
    snapshot.takenAt = now;

    // The picture goes first: if this fails, no record names a file that was not written.
    if (std::optional<QString> error = writeWhole(snapshot.filePath, input.png))
        co_return std::unexpected(*error);
    snapshots.append(snapshot);
    newestFirst(snapshots);
    if (auto stored = store(gardenId, std::move(snapshots)); !stored) {
        // Without a record nothing would list this file, so it is taken back.
        QFile::remove(snapshot.filePath);
        co_return std::unexpected(stored.error());
    }
    co_return snapshot;
}

// Without a garden this is a success that does nothing. An unknown id still rewrites the manifest,
// with the same content.
std::expected<void, QString> MapSnapshotService::rename(std::optional<qint64> gardenId, const QString &id,
                                                        const QString &name)
{
    if (!gardenId)
        return {};
    QList<GardenMapSnapshot> snapshots = list(gardenId);
    for (GardenMapSnapshot &snapshot : snapshots) {
        if (snapshot.id == id) {
            snapshot.name = name;
            // Drops the cached picture from memory; the next load reads it from the file again.
            snapshot.bytes.reset();
        }
    }
    return store(*gardenId, std::move(snapshots));
}

std::expected<void, QString> MapSnapshotService::deleteSnapshot(std::optional<qint64> gardenId, const QString &id)
{
    if (!gardenId)
        return {};
    QList<GardenMapSnapshot> snapshots = list(gardenId);
    const auto it = std::find_if(snapshots.begin(), snapshots.end(),
                                 [&](const GardenMapSnapshot &snapshot) { return snapshot.id == id; });
    if (it == snapshots.end())
        return std::unexpected(u"Snapshot "_qs + id + u" not found"_qs);
    // A file that cannot be removed is only logged and the record goes all the same. The left-over
    // file still blocks its id in add.
    if (!it->filePath.isEmpty() && QFile::exists(it->filePath) && !QFile::remove(it->filePath))
        qCDebug(domain::logExport) << "Snapshot file" << it->filePath << "could not be removed";
    snapshots.erase(it);
    return store(*gardenId, std::move(snapshots));
}

} // namespace hortana::services
