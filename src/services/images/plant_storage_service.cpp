// The plant image bucket overview.
#include "services/images/plant_storage_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QCoro/QCoroTask>

#include <QHash>

#include <algorithm>

namespace hortana::services {

namespace {

const QString bucket = QStringLiteral("plant-images");
const QString placeholder = QStringLiteral(".emptyFolder");

QStringList namesOf(const nlohmann::ordered_json &entries, bool foldersOnly)
{
    QStringList names;
    if (!entries.is_array())
        return names;
    for (const auto &entry : entries) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            continue;
        const bool folder = !entry.contains("metadata") || entry["metadata"].is_null();
        if (foldersOnly && !folder)
            continue;
        const QString name = QString::fromStdString(entry["name"].get<std::string>());
        if (!name.startsWith(placeholder))
            names.append(name);
    }
    return names;
}

} // namespace

QString plantImageCategoryLabel(const QString &folder)
{
    static const QHash<QString, QString> labels{
        {u"image_user"_qs, u"Nutzerbild"_qs},
        {u"image_card"_qs, u"Kartenbild"_qs},
        {u"image_fruit"_qs, u"Frucht"_qs},
        {u"image_fruit_tree"_qs, u"Obstbaum"_qs},
        {u"image_blossom_feminine"_qs, u"Blüte ♀"_qs},
        {u"image_blossom_masculine"_qs, u"Blüte ♂"_qs},
        {u"image_leaf"_qs, u"Blatt"_qs},
        {u"image_bark"_qs, u"Rinde"_qs},
        {u"image_habitat"_qs, u"Lebensraum"_qs},
    };
    return labels.value(folder, folder);
}

const QStringList &plantImageCategoryKeys()
{
    static const QStringList keys{u"image_user"_qs,  u"image_card"_qs,
                                  u"image_fruit"_qs, u"image_fruit_tree"_qs,
                                  u"image_blossom_feminine"_qs, u"image_blossom_masculine"_qs,
                                  u"image_leaf"_qs,  u"image_bark"_qs,
                                  u"image_habitat"_qs};
    return keys;
}

bool isPlantImageCategory(const QString &key)
{
    return plantImageCategoryKeys().contains(key);
}

QString plantPhotoName(qint64 plantId, const QString &key, qint64 ms)
{
    return u"%1_%2_%3.jpg"_qs.arg(plantId).arg(key).arg(ms);
}

int PlantStorageOverview::totalFiles() const
{
    int total = 0;
    for (const PlantStorageFolder &folder : folders)
        total += folder.count();
    return total;
}

QCoro::Task<QStringList> PlantStorageService::folderFiles(qint64 plantId, QString folder)
{
    // The storage answers at most one page per request: a folder of more photos than a page
    // holds is read page by page, so that no name is lost.
    QStringList files;
    infrastructure::StorageListOptions options;
    options.limit = listPageSize;
    const QString prefix = QString::number(plantId) + u'/' + folder;
    for (;;) {
        auto listing = m_cloud.listObjects(bucket, prefix, options);
        const nlohmann::ordered_json entries = co_await std::move(listing);
        files.append(namesOf(entries, false));
        if (!entries.is_array() || int(entries.size()) < options.limit)
            break;
        options.offset += options.limit;
    }
    co_return files;
}

QCoro::Task<PlantStorageFolder> PlantStorageService::listFolder(qint64 plantId, QString folder)
{
    PlantStorageFolder result{folder, {}};
    try {
        auto listing = folderFiles(plantId, folder);
        result.files = co_await std::move(listing);
        std::sort(result.files.begin(), result.files.end());
    } catch (const std::exception &error) {
        domain::logger.debug(u"Listing plant-images/%1/%2 failed: %3"_qs.arg(plantId).arg(folder, QString::fromUtf8(error.what())));
    }
    co_return result;
}

QCoro::Task<PlantStorageOverview> PlantStorageService::overviewFor(qint64 plantId)
{
    infrastructure::StorageListOptions options;
    options.limit = 1000;
    auto listing = m_cloud.listObjects(bucket, QString::number(plantId), options);
    const nlohmann::ordered_json entries = co_await std::move(listing);
    const QStringList folders = namesOf(entries, true);
    // Every folder's listing is under way before the first answer is awaited.
    std::vector<QCoro::Task<PlantStorageFolder>> pending;
    for (const QString &folder : folders)
        pending.push_back(listFolder(plantId, folder));
    PlantStorageOverview overview;
    for (auto &task : pending)
        overview.folders.append(co_await std::move(task));
    std::sort(overview.folders.begin(), overview.folders.end(),
              [](const PlantStorageFolder &a, const PlantStorageFolder &b) { return a.name < b.name; });
    co_return overview;
}

QString PlantStorageService::publicUrl(qint64 plantId, const QString &folder, const QString &file) const
{
    return m_cloud.publicUrl(bucket, QString::number(plantId) + u'/' + folder + u'/' + file);
}

} // namespace hortana::services
