// Drone photo files in the cloud and on this device.
#include "services/photos/drone_photo_storage_helper.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/images/platform_image_compressor.h"
#include "services/photos/local_files.h"
#include "services/photos/note_photo_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QBuffer>

#include <cmath>
#include <stdexcept>

namespace hortana::services {

namespace {
// Prepares drone photos for the cloud bucket named here and maps references to files on this
// device. A photo goes through compressForUpload, buildStoragePath and uploadToCloud in that
// order, each step taking what the one before produced. Reading starts from a reference:
// isStoragePath splits cloud paths from local absolute ones, and both kinds become a device path
// only through localCacheFile or the folder check in allowedLocalFile. Uploads, downloads and
// deletes share this bucket, so an object written by one is found by the others.
const QString bucket = QStringLiteral("note-photo");
}

DronePhotoStorageHelper::DronePhotoStorageHelper(QString documentsDir)
    : m_documentsDir(std::move(documentsDir)), m_cacheDir(QDir(m_documentsDir).filePath(u"drone_photos"_qs))
{
}

// Works on the bytes in memory and touches the target only at the end, so a source that can't be
// decoded leaves no file behind. Any std::exception on the way is logged and becomes an empty
// result.
std::optional<QString> DronePhotoStorageHelper::compressForUpload(const QString &source, const QString &target)
{
    try {
        const QByteArray bytes = readWholeFile(source);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        // Both tests are needed: the scaling below divides by the longer side and must not run on
        // the invalid size a reader returns for an unknown format.
        if (!reader.canRead() || !size.isValid()) {
            domain::logger.error(u"Drone compress: cannot decode source image "_qs + source);
            return std::nullopt;
        }
        const int longer = std::max(size.width(), size.height());
        // Only shrinks, never enlarges. 4000x3000 gives s = 0.48 and so 1920x1440, while 1000x800
        // keeps s = 1.0 and its own size.
        const double s = longer > maxEdge ? double(maxEdge) / longer : 1.0;
        const int width = int(std::lround(size.width() * s));
        const int height = int(std::lround(size.height() * s));
        std::optional<QByteArray> chosen;
        for (const int quality : {88, 80, 70, 60, 50, 40, 30}) {
            // The compressor takes height before width. Each attempt starts again from the source
            // bytes, so the losses of earlier qualities don't add up.
            std::optional<QByteArray> attempt = PlatformImageCompressor::compressBytesToJpeg(bytes, height, width, quality);
            if (!attempt)
                continue;
            // Kept before the size test, so when no quality fits the limit the last successful
            // attempt is still used, even though it is larger than maxUploadBytes. A quality that
            // yields nothing is skipped and doesn't clear an earlier result.
            chosen = std::move(attempt);
            if (chosen->size() <= maxUploadBytes) {
                domain::logger.debug(u"🛰️ Drone compressed: %1 KB at q=%2 (%3x%4)"_qs.arg(chosen->size() / 1024).arg(quality).arg(width).arg(height));
                break;
            }
        }
        if (!chosen || chosen->isEmpty()) {
            domain::logger.error(u"Drone compress: no output produced"_qs);
            return std::nullopt;
        }
        writeFileAtomically(target, *chosen);
        return target;
    } catch (const std::exception &error) {
        domain::logger.error(u"Drone compress failed: "_qs + QString::fromUtf8(error.what()), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

QString DronePhotoStorageHelper::buildStoragePath(qint64 gardenId, const QString &gardenName, const QString &source,
                                                  const QString &userId)
{
    // The file name without its folder and its last extension.
    const QString fileName = QFileInfo(source).fileName();
    // A dot at position 0 doesn't start an extension: "roof.v2.png" gives "roof.v2", while ".png"
    // stays whole.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot > 0 ? fileName.left(dot) : fileName;
    // The extension is fixed, whatever the source had, because compressForUpload writes JPEG and
    // uploadToCloud declares image/jpeg.
    return userId + u"/garden"_qs + QString::number(gardenId) + u'/' + sanitizeFileName(gardenName) + u'_'
        + sanitizeFileName(stem) + u".jpg"_qs;
}

// The strings are taken by value so that they live in the coroutine across the suspension. The
// cloud service is only referenced and must outlive the task.
QCoro::Task<void> DronePhotoStorageHelper::uploadToCloud(QString file, QString storagePath,
                                                         infrastructure::CloudService &cloud)
{
    infrastructure::StorageFileOptions options;
    options.cacheControl = u"3600"_qs;
    options.upsert = true;
    options.contentType = u"image/jpeg"_qs;
    auto upload = cloud.uploadFile(bucket, storagePath, file, options);
    co_await std::move(upload);
    domain::logger.debug(u"☁️ Drone photo uploaded → "_qs + bucket + u'/' + storagePath);
}

// The drive test on the second character also catches "C:photo.jpg", which isn't an absolute path.
// Relative text such as "photos/a.jpg" counts as a storage path, and so does an empty reference,
// which localCacheFile then refuses.
bool DronePhotoStorageHelper::isStoragePath(const QString &reference)
{
    // Any absolute form counts as local, not only one starting with "/".
    return !reference.startsWith(u'/') && !reference.startsWith(u'\\') && !QDir::isAbsolutePath(reference)
        && !(reference.size() >= 2 && reference.at(1) == u':');
}

QString DronePhotoStorageHelper::localCacheFile(const QString &storagePath) const
{
    QString name = storagePath;
    name.replace(u'/', u"__"_qs);
    // "u1/garden7/a.jpg" has become "u1__garden7__a.jpg" by now, one flat name in the cache
    // folder. What can still fail here is an empty path, "." or "..", or one with a backslash, a
    // colon or a control character.
    const auto safe = safeFileName(name);
    if (!safe)
        throw std::invalid_argument("the storage path makes no plain file name");
    QDir().mkpath(m_cacheDir);
    return QDir(m_cacheDir).filePath(*safe);
}

// Gives a path, not a promise that the file exists, so callers test for it themselves. A storage
// path leads to its cache file, and one that makes no plain name gives nothing instead of an
// exception.
std::optional<QString> DronePhotoStorageHelper::allowedLocalFile(const QString &reference) const
{
    if (isStoragePath(reference)) {
        try {
            return localCacheFile(reference);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    if (!isInsideFolder(reference, m_documentsDir)) {
        domain::logger.debug(u"Drone photo: a local reference outside the app's folder is ignored: "_qs + reference);
        return std::nullopt;
    }
    return QDir::cleanPath(reference);
}

std::optional<QString> DronePhotoStorageHelper::legacyLocalFile(const QString &reference) const
{
    // Needed before the call below, which would otherwise answer a storage path with its cache
    // file.
    if (isStoragePath(reference))
        return std::nullopt;
    return allowedLocalFile(reference);
}

// A storage path may cause a download. A local path has no cloud copy to fall back on, so it
// resolves only when the file is already there.
QCoro::Task<std::optional<QString>> DronePhotoStorageHelper::resolveSubtitleToLocalFile(
    QString reference, infrastructure::CloudService &cloud) const
{
    if (isStoragePath(reference)) {
        auto resolving = resolveLocalFile(reference, cloud);
        co_return co_await std::move(resolving);
    }
    const std::optional<QString> file = allowedLocalFile(reference);
    if (file && QFileInfo(*file).isFile())
        co_return file;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DronePhotoStorageHelper::resolveLocalFile(QString storagePath,
                                                                              infrastructure::CloudService &cloud) const
{
    try {
        const QString cached = localCacheFile(storagePath);
        const QFileInfo info(cached);
        // An empty cache file counts as missing and leads to a new download.
        if (info.isFile() && info.size() > 0) {
            std::optional<QString> found = cached;
            co_return found;
        }
    } catch (const std::exception &error) {
        // Reached when the path makes no plain file name. Downloading would fail on the same name,
        // so it isn't tried.
        domain::logger.error(u"Drone photo download failed for "_qs + storagePath + u": "_qs + QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    auto downloading = downloadToCache(storagePath, cloud);
    co_return co_await std::move(downloading);
}

QCoro::Task<std::optional<QString>> DronePhotoStorageHelper::downloadToCache(QString storagePath,
                                                                             infrastructure::CloudService &cloud) const
{
    try {
        // Comes before the request, so a path without a usable cache name costs no transfer. This
        // method doesn't look for an existing copy; resolveLocalFile does that first.
        const QString cached = localCacheFile(storagePath);
        auto downloading = cloud.download(bucket, storagePath);
        const QByteArray bytes = co_await std::move(downloading);
        writeFileAtomically(cached, bytes);
        domain::logger.debug(u"☁️ Drone photo cached locally ← "_qs + storagePath);
        std::optional<QString> file = cached;
        co_return file;
    } catch (const std::exception &error) {
        domain::logger.error(u"Drone photo download failed for "_qs + storagePath + u": "_qs + QString::fromUtf8(error.what()),
                             QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> DronePhotoStorageHelper::deleteEverywhere(QString reference, infrastructure::CloudService &cloud) const
{
    // For a storage path this is the cached copy, for a local path the file itself when it lies
    // inside the documents folder.
    const std::optional<QString> local = allowedLocalFile(reference);
    if (local && QFileInfo::exists(*local)) {
        QFile file(*local);
        // A failed removal is only logged, so the cloud object is still deleted afterwards.
        if (!file.remove())
            domain::logger.debug(u"Drone photo: could not delete local cache for "_qs + reference + u": "_qs + file.errorString());
    }
    // A local path names no object in the bucket, so the work ends here.
    if (!isStoragePath(reference))
        co_return;
    try {
        auto removing = cloud.removeObjects(bucket, QStringList{reference});
        co_await std::move(removing);
    } catch (const std::exception &error) {
        domain::logger.debug(u"Drone photo: storage delete failed for "_qs + reference + u": "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
