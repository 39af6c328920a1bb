// Uploading a plant's photos into its category folders and naming them in its row.
#include "presentation/discover/admin_plant_image_upload.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/plant_variant.h"
#include "services/images/image_compression_helper.h"
#include "services/images/plant_storage_service.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

namespace hortana::presentation {

using services::plantPhotoName;

namespace {

// Collects picked photos, each with a category, and uploads them to a plant's folders in cloud
// storage. startUpload() passes copies of the plant id and the items to the coroutine runUpload,
// which writes a placeholder into every category folder, then compresses and uploads the photos
// one after another, and last lets syncPlantsTable write the file names of the changed folders
// into the plant's row. Errors are caught step by step, so one failure does not stop the rest. The
// services come from the backend held in the static below, or from the app when none is installed.
std::optional<AdminUploadBackend> &installedUploadBackend()
{
    static std::optional<AdminUploadBackend> backend;
    return backend;
}

infrastructure::StorageFileOptions uploadOptions(const QString &contentType)
{
    infrastructure::StorageFileOptions options;
    options.contentType = contentType;
    options.cacheControl = u"3600"_qs;
    // Upsert allows writing to an existing path, which the placeholders need because their paths
    // are the same in every run for a plant.
    options.upsert = true;
    return options;
}

QString localPath(const QVariant &file)
{
    const QString text = file.toString();
    const QUrl url(text);
    return url.isLocalFile() ? url.toLocalFile() : text;
}

} // namespace

const QList<PlantImageCategory> &plantImageCategories()
{
    // The first entry is also the category addPicked() gives a new photo. Each key serves both as
    // a folder name in the bucket and as a column name in the plants table, so changing one
    // affects both.
    static const QList<PlantImageCategory> categories{
        {u"image_card"_qs, u"tIMAGE_CAT_CARD"_qs},
        {u"image_blossom_feminine"_qs, u"tIMAGE_CAT_BLOSSOM_FEMININE"_qs},
        {u"image_blossom_masculine"_qs, u"tIMAGE_CAT_BLOSSOM_MASCULINE"_qs},
        {u"image_fruit"_qs, u"tIMAGE_CAT_FRUIT"_qs},
        {u"image_fruit_tree"_qs, u"tIMAGE_CAT_FRUIT_TREE"_qs},
        {u"image_leaf"_qs, u"tIMAGE_CAT_LEAF"_qs},
        {u"image_bark"_qs, u"tIMAGE_CAT_BARK"_qs},
        {u"image_habitat"_qs, u"tIMAGE_CAT_HABITAT"_qs},
    };
    return categories;
}

qint64 nextPhotoStamp(qint64 now, std::optional<qint64> previous)
{
    // With a previous stamp of 1005, a clock reading of 1005 or 1000 gives 1006, while 1010 is
    // taken unchanged.
    return previous && now <= *previous ? *previous + 1 : now;
}

QString pickedFileName(const QString &path)
{
    // Without any separator both searches give -1, so the cut falls at 0 and the whole text is
    // returned.
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

AdminUploadBackend AdminUploadBackend::current()
{
    if (installedUploadBackend())
        return *installedUploadBackend();
    AdminUploadBackend backend;
    backend.cloud = appService<infrastructure::CloudService>();
    backend.compress = [](const QString &path) {
        return services::ImageCompressionHelper().compressImage(path, 1024, 350);
    };
    backend.nowMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return backend;
}

void AdminUploadBackend::install(std::optional<AdminUploadBackend> backend)
{
    installedUploadBackend() = std::move(backend);
}

AdminPlantImageUploadModel::AdminPlantImageUploadModel(QObject *parent) : QObject(parent) {}

void AdminPlantImageUploadModel::setPlant(const QVariant &plant)
{
    m_plant = plant;
    const std::optional<domain::Plant> read = plantFromVariant(plant);
    // A value that cannot be read as a plant resets the id to 0 and the name to empty, while
    // plant() still returns the value as it was set.
    m_plantId = read ? read->plantId() : 0;
    m_plantName = read ? read->name_common() : QString();
    emit plantChanged();
}

QVariantList AdminPlantImageUploadModel::items() const
{
    QVariantList list;
    for (const Item &item : m_items)
        list.append(QVariantMap{{u"path"_qs, item.path},
                                {u"url"_qs, QUrl::fromLocalFile(item.path)},
                                {u"category"_qs, item.category}});
    return list;
}

QVariantList AdminPlantImageUploadModel::categories()
{
    QVariantList list;
    for (const PlantImageCategory &category : plantImageCategories())
        list.append(QVariantMap{{u"key"_qs, category.key}, {u"labelKey"_qs, category.labelKey}});
    return list;
}

void AdminPlantImageUploadModel::addPicked(const QVariantList &files)
{
    // The list is frozen once a run starts, so that it keeps matching the copy runUpload works on.
    if (m_uploading)
        return;
    bool added = false;
    for (const QVariant &file : files) {
        const QString path = localPath(file);
        if (path.isEmpty())
            continue;
        m_items.append({path, plantImageCategories().first().key});
        added = true;
    }
    if (added)
        emit itemsChanged();
}

void AdminPlantImageUploadModel::setCategory(int index, const QString &key)
{
    if (m_uploading || index < 0 || index >= m_items.size())
        return;
    const auto &all = plantImageCategories();
    // The key later becomes part of a storage path and a column name, so only keys from the
    // category list get in.
    if (std::none_of(all.begin(), all.end(), [&](const PlantImageCategory &c) { return c.key == key; }))
        return;
    m_items[index].category = key;
    emit itemsChanged();
}

void AdminPlantImageUploadModel::removeAt(int index)
{
    if (m_uploading || index < 0 || index >= m_items.size())
        return;
    m_items.removeAt(index);
    emit itemsChanged();
}

void AdminPlantImageUploadModel::pickFailed(const QString &source, const QString &error)
{
    domain::logger.error((source == u"camera" ? u"Camera pick failed: "_qs : u"Gallery pick failed: "_qs) + error);
}

void AdminPlantImageUploadModel::setStatus(const QString &key, const QVariantMap &args)
{
    m_statusKey = key;
    m_statusArgs = args;
    emit statusChanged();
}

void AdminPlantImageUploadModel::startUpload()
{
    if (m_uploading || m_items.isEmpty())
        return;
    // Nothing sets this back to false, so a model makes one run and its list stays locked after
    // finished() too.
    m_uploading = true;
    emit uploadingChanged();
    (void)runUpload(QPointer<AdminPlantImageUploadModel>(this), AdminUploadBackend::current(), m_plantId, m_items);
}

QCoro::Task<> syncPlantsTable(infrastructure::CloudService &cloud, qint64 plantId, QStringList keys)
{
    if (keys.isEmpty())
        co_return;
    services::PlantStorageService storage(cloud);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const QString &key : keys) {
        try {
            auto listing = storage.folderFiles(plantId, key);
            const QStringList names = co_await std::move(listing);
            // Two photos give "a.jpg,b.jpg" in the column named by the key; an empty folder gives
            // null, which clears the column.
            values[key.toStdString()] =
                names.isEmpty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(names.join(u',').toStdString());
        } catch (const std::exception &error) {
            // The key is then missing from the values, so the update leaves that column as it was.
            domain::logger.error(u"Listing %1/%2 failed"_qs.arg(plantId).arg(key), QString::fromUtf8(error.what()));
        }
    }
    // Every listing failed, so there is nothing to write.
    if (values.empty())
        co_return;
    try {
        infrastructure::CloudQuery query = infrastructure::CloudQuery::from(u"plants"_qs);
        query.update(values).eq(u"id"_qs, plantId);
        auto update = cloud.execute(std::move(query));
        co_await std::move(update);
    } catch (const std::exception &error) {
        domain::logger.error(u"plants update failed: "_qs + QString::fromUtf8(error.what()));
    }
}

// All parameters are taken by value so that they live in the coroutine across its suspensions. The
// model is needed only for status and the final signal and is tested before each use; if it is
// destroyed, the uploads and the table update still run to their end.
QCoro::Task<> runUpload(QPointer<AdminPlantImageUploadModel> self, AdminUploadBackend backend, qint64 plantId,
                        QList<AdminPlantImageUploadModel::Item> items)
{
    using Model = AdminPlantImageUploadModel;
    const QString bucket = QString::fromLatin1(Model::bucket);
    const QString folderOf = QString::number(plantId) + u'/';
    // Each item ends up in exactly one of these counts, so together they equal the number of
    // items, also when there is no cloud.
    int ok = 0;
    int failed = 0;
    if (self)
        self->setStatus(u"tADMIN_UPLOAD_PREPARING_FOLDERS"_qs);
    if (!backend.cloud) {
        domain::logger.error(u"Plant photos cannot be uploaded without a cloud"_qs);
        failed = int(items.size());
    } else {
        for (const PlantImageCategory &category : plantImageCategories()) {
            try {
                const QString path = folderOf + category.key + u'/' + QString::fromLatin1(Model::placeholderName);
                const QByteArray empty;
                const infrastructure::StorageFileOptions options = uploadOptions(u"text/plain"_qs);
                auto upload = backend.cloud->uploadBinary(bucket, path, empty, options);
                co_await std::move(upload);
            } catch (const std::exception &error) {
                // A missing placeholder is only logged; it neither counts as a failed photo nor
                // keeps the photos from being uploaded.
                domain::logger.error(u"Placeholder of %1 failed"_qs.arg(category.key), QString::fromUtf8(error.what()));
            }
        }
        QStringList updatedKeys;
        std::optional<qint64> previousStamp;
        for (qsizetype k = 0; k < items.size(); ++k) {
            const auto &item = items.at(k);
            if (self)
                self->setStatus(u"tADMIN_UPLOAD_UPLOADING"_qs,
                                {{u"current"_qs, int(k + 1)}, {u"total"_qs, int(items.size())}});
            try {
                // When there is no compressor, or it gives no file, the picked file itself is
                // uploaded.
                const std::optional<QString> compressed = backend.compress ? backend.compress(item.path) : std::nullopt;
                const QString file = compressed ? *compressed : item.path;
                const qint64 stamp = nextPhotoStamp(backend.nowMs ? backend.nowMs() : QDateTime::currentMSecsSinceEpoch(),
                                                    previousStamp);
                // Remembered before the upload starts, so a photo that fails still uses up its
                // stamp and the next one gets a later name.
                previousStamp = stamp;
                const QString path = folderOf + item.category + u'/' + plantPhotoName(plantId, item.category, stamp);
                const infrastructure::StorageFileOptions options = uploadOptions(u"image/jpeg"_qs);
                auto upload = backend.cloud->uploadFile(bucket, path, file, options);
                co_await std::move(upload);
                // Only a separate compressed copy is deleted; if the compressor returned the
                // picked path itself, removing it would delete the user's own photo.
                if (compressed && *compressed != item.path)
                    QFile::remove(*compressed);
                ++ok;
                // Two fruit photos and one of bark give two keys, so each changed folder is listed
                // once. A category whose uploads all failed is not added, and its column stays
                // untouched.
                if (!updatedKeys.contains(item.category))
                    updatedKeys.append(item.category);
            } catch (const std::exception &error) {
                domain::logger.error(u"Upload of "_qs + pickedFileName(item.path) + u" failed: "_qs +
                                     QString::fromUtf8(error.what()));
                ++failed;
            }
        }
        // The cloud is passed by reference; the backend held by this coroutine keeps it alive
        // until the update has finished. With no keys the call returns at once.
        auto sync = syncPlantsTable(*backend.cloud, plantId, updatedKeys);
        co_await std::move(sync);
    }
    if (self)
        emit self->finished(ok, failed);
}

} // namespace hortana::presentation
