// Note photo uploads.
#include "services/photos/note_photo_upload_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "services/photos/note_photo_paths.h"

namespace hortana::services {

NotePhotoUploadService::NotePhotoUploadService(infrastructure::CloudService &cloud, Clock clock)
    : m_cloud(cloud), m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

QCoro::Task<std::optional<QString>> NotePhotoUploadService::uploadNotePhoto(QString localFile, NotePhotoUploadMeta meta,
                                                                            QString userId)
{
    const QString path = generateNotePhotoPath(meta.gardenId, meta.gardenPlantId, meta.latinName, meta.variant,
                                               meta.gardenName, userId, m_clock());
    try {
        infrastructure::StorageFileOptions options;
        options.cacheControl = u"3600"_qs;
        options.upsert = false;
        auto upload = m_cloud.uploadFile(u"note-photo"_qs, path, localFile, options);
        co_await std::move(upload);
        std::optional<QString> stored = path;
        co_return stored;
    } catch (const std::exception &error) {
        domain::logger.error(u"PhotoUploadService: Upload failed, "_qs + QString::fromUtf8(error.what()),
                             QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

} // namespace hortana::services
