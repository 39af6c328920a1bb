// The plant image cache on disk.
#include "services/images/persistent_plant_image_cache.h"

#include "domain/core/logger.h"
#include "services/images/platform_image_compressor.h"
#include "services/photos/local_files.h"
#include "services/photos/note_photo_downloads.h"

#include <QCoro/QCoroFuture>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPromise>

#include <nlohmann/json.hpp>

namespace hortana::services {

namespace {

// Fills the promise from the download, so every awaiter of the future gets the same answer.
QCoro::Task<void> fill(std::shared_ptr<QPromise<std::optional<QString>>> promise,
                       QCoro::Task<std::optional<QString>> download)
{
    std::optional<QString> file;
    try {
        file = co_await std::move(download);
    } catch (...) {
    }
    promise->addResult(file);
    promise->finish();
}

QString lookupKey(qint64 plantId, const QString &imageUrl)
{
    return QString::number(plantId) + u'-' + imageUrl;
}

} // namespace

PersistentPlantImageCache::PersistentPlantImageCache(QString documentsDir)
    : m_root(QDir(documentsDir).filePath(u"plant_images"_qs))
{
}

QCoro::Task<std::optional<QString>> PersistentPlantImageCache::getOrDownloadPriorityImage(QString imageUrl,
                                                                                          QString plantKey)
{
    if (imageUrl.isEmpty())
        co_return std::nullopt;
    try {
        const std::optional<QString> name = safeFileName(plantKey);
        if (!name)
            throw std::invalid_argument("the plant key makes no plain folder name");
        const QString folder = QDir(m_root).filePath(*name);
        if (!QDir(folder).exists()) {
            QDir().mkpath(folder);
            domain::logger.debug(u"Created plant image directory for "_qs + plantKey);
        }
        const QString file = QDir(folder).filePath(u"priority.webp"_qs);
        if (QFileInfo(file).isFile()) {
            domain::logger.debug(u"Loaded plant image from disk: "_qs + file);
            std::optional<QString> found = file;
            co_return found;
        }
        auto getting = httpGet(m_network, QUrl(imageUrl));
        const HttpAnswer answer = co_await std::move(getting);
        if (answer.status != 200) {
            domain::logger.error(u"Failed to download plant image"_qs, u"Status: "_qs + QString::number(answer.status));
            co_return std::nullopt;
        }
        // Written under a temporary name and renamed: a cut write never passes for the image.
        writeFileAtomically(file, answer.body);
        updateMeta(imageUrl, folder);
        std::optional<QString> stored = file;
        co_return stored;
    } catch (const std::exception &error) {
        domain::logger.error(u"Persistent image cache error, "_qs + QString::fromUtf8(error.what()),
                             QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> PersistentPlantImageCache::lookup(qint64 plantId, QString imageUrl)
{
    const QString key = lookupKey(plantId, imageUrl);
    auto found = m_lookups.constFind(key);
    if (found == m_lookups.constEnd()) {
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        found = m_lookups.insert(key, promise->future());
        (void)fill(promise, getOrDownloadPriorityImage(imageUrl, QString::number(plantId)));
    }
    QFuture<std::optional<QString>> future = *found;
    co_await future;
    co_return future.result();
}

std::optional<std::optional<QString>> PersistentPlantImageCache::finishedLookup(qint64 plantId,
                                                                              const QString &imageUrl) const
{
    const auto found = m_lookups.constFind(lookupKey(plantId, imageUrl));
    if (found == m_lookups.constEnd() || !found->isFinished())
        return std::nullopt;
    return found->result();
}

void PersistentPlantImageCache::updateMeta(const QString &imageUrl, const QString &plantFolder)
{
    try {
        nlohmann::ordered_json meta = nlohmann::ordered_json::object();
        meta["lastUpdated"] = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
        meta["sourceUrl"] = imageUrl.toStdString();
        writeFileAtomically(QDir(plantFolder).filePath(u"meta.json"_qs), QByteArray::fromStdString(meta.dump()));
    } catch (...) {
    }
}

} // namespace hortana::services
