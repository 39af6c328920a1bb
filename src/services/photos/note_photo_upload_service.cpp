// Note photo uploads.
#include "services/photos/note_photo_upload_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/cloud/cloud_storage_error.h"
#include "services/photos/note_photo_paths.h"

namespace hortana::services {

// Uploads a note photo under a path made from its garden context, and converts that context to and
// from a map. uploadNotePhoto tries one path per second from the current time onwards until an
// upload goes through or fails for a reason other than a taken path. Failures reported as standard
// exceptions are logged and come back as an empty result. The cloud service is held by reference
// and must outlive this object; an empty clock is replaced by the current UTC time.
NotePhotoUploadService::NotePhotoUploadService(infrastructure::CloudService &cloud, Clock clock)
    : m_cloud(cloud), m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

// Absent optionals get no key at all, because fromVariant tells presence by the key. An empty
// Latin name therefore survives the round trip as present, which matters since its presence
// selects the plant form of the path.
QVariantMap NotePhotoUploadMeta::toVariant() const
{
    QVariantMap map{{u"gardenId"_qs, gardenId}, {u"gardenName"_qs, gardenName}};
    if (gardenPlantId)
        map.insert(u"gardenPlantId"_qs, *gardenPlantId);
    if (latinName)
        map.insert(u"latinName"_qs, *latinName);
    if (variant)
        map.insert(u"variant"_qs, *variant);
    return map;
}

// A missing garden id reads as 0 and a missing garden name as empty; neither is reported.
NotePhotoUploadMeta NotePhotoUploadMeta::fromVariant(const QVariantMap &map)
{
    NotePhotoUploadMeta meta;
    meta.gardenId = map.value(u"gardenId"_qs).toLongLong();
    meta.gardenName = map.value(u"gardenName"_qs).toString();
    if (map.contains(u"gardenPlantId"_qs))
        meta.gardenPlantId = map.value(u"gardenPlantId"_qs).toLongLong();
    if (map.contains(u"latinName"_qs))
        meta.latinName = map.value(u"latinName"_qs).toString();
    if (map.contains(u"variant"_qs))
        meta.variant = map.value(u"variant"_qs).toString();
    return meta;
}

QCoro::Task<std::optional<QString>> NotePhotoUploadService::uploadNotePhoto(QString localFile, NotePhotoUploadMeta meta,
                                                                            QString userId)
{
    // Read once, so that the offsets count from a fixed moment; reading it again per attempt would
    // add the elapsed time to them.
    const QDateTime now = m_clock();
    // The stamp has whole seconds: a second photo of the same second would find the first
    // one's path taken and be lost, so it moves on to the next free second.
    for (int offset = 0; offset < maxSecondsAhead; ++offset) {
        // Offsets run from 0 to 9: starting at 10:15:00, the last path tried carries 10:15:09.
        const QString path = generateNotePhotoPath(meta.gardenId, meta.gardenPlantId, meta.latinName, meta.variant,
                                                   meta.gardenName, userId, now.addSecs(offset));
        try {
            infrastructure::StorageFileOptions options;
            options.cacheControl = u"3600"_qs;
            // The retry below depends on this: a taken path has to be refused, not replaced.
            options.upsert = false;
            auto upload = m_cloud.uploadFile(u"note-photo"_qs, path, localFile, options);
            co_await std::move(upload);
            std::optional<QString> stored = path;
            co_return stored;
        } catch (const infrastructure::CloudStorageError &error) {
            // 409 is HTTP's Conflict, taken here as an occupied path; other statuses end the
            // upload, as a new stamp would not help.
            if (error.httpStatus() == 409)
                continue;
            domain::logger.error(u"PhotoUploadService: Upload failed, "_qs + QString::fromUtf8(error.what()),
                                 QString::fromUtf8(error.what()));
            co_return std::nullopt;
        } catch (const std::exception &error) {
            domain::logger.error(u"PhotoUploadService: Upload failed, "_qs + QString::fromUtf8(error.what()),
                                 QString::fromUtf8(error.what()));
            co_return std::nullopt;
        }
    }
    domain::logger.error(u"PhotoUploadService: Upload failed, every path of the coming seconds is taken"_qs);
    co_return std::nullopt;
}

} // namespace hortana::services
