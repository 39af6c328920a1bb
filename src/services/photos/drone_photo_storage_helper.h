// The photo files of drone map layers: shrinking for upload, the storage path,
// the upload, the local cache of downloaded photos, resolving a layer's image
// reference to a file and deleting a photo everywhere.
#pragma once

#include <QCoroTask>

#include <QString>

#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

class DronePhotoStorageHelper final
{
public:
    static constexpr qint64 maxUploadBytes = 1048576;
    static constexpr int maxEdge = 1920;

    // The cache is "drone_photos" under `documentsDir`; local references are
    // honoured only inside `documentsDir`.
    explicit DronePhotoStorageHelper(QString documentsDir);

    // The photo at most 1920 px on its longer side, as the first JPEG of the quality
    // ladder 88 … 30 within 1 MiB (else the last one), written to `target`.
    [[nodiscard]] static std::optional<QString> compressForUpload(const QString &source, const QString &target);
    // "<user>/garden<id>/<garden name>_<file base name>.jpg", both sanitised.
    [[nodiscard]] static QString buildStoragePath(qint64 gardenId, const QString &gardenName, const QString &source,
                                                  const QString &userId);
    // Overwrites an existing object; errors reach the caller.
    [[nodiscard]] static QCoro::Task<void> uploadToCloud(QString file, QString storagePath,
                                                         infrastructure::CloudService &cloud);
    // A reference is a storage path unless it is a local absolute path.
    [[nodiscard]] static bool isStoragePath(const QString &reference);

    // The cache file of a storage path ("/" written as "__"), which need not exist; the
    // folder is created. Throws std::invalid_argument for a path that makes no plain name.
    [[nodiscard]] QString localCacheFile(const QString &storagePath) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> resolveSubtitleToLocalFile(QString reference,
                                                                                 infrastructure::CloudService &cloud) const;
    // The cache file when it exists and is not empty, else a fresh download.
    [[nodiscard]] QCoro::Task<std::optional<QString>> resolveLocalFile(QString storagePath,
                                                                       infrastructure::CloudService &cloud) const;
    [[nodiscard]] QCoro::Task<std::optional<QString>> downloadToCache(QString storagePath,
                                                                      infrastructure::CloudService &cloud) const;
    // The local file (only inside the app's folder) and, for a storage path, the cloud
    // object. Never fails.
    [[nodiscard]] QCoro::Task<void> deleteEverywhere(QString reference, infrastructure::CloudService &cloud) const;
    // The file a legacy (local path) reference may touch: only inside the app's folder.
    // None for a storage path or a path outside it.
    [[nodiscard]] std::optional<QString> legacyLocalFile(const QString &reference) const;

private:
    // The local file a reference stands for, when it may be touched.
    [[nodiscard]] std::optional<QString> allowedLocalFile(const QString &reference) const;

    QString m_documentsDir;
    QString m_cacheDir;
};

} // namespace hortana::services
