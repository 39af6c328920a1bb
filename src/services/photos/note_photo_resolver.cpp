// Resolving note photos to a picture.
#include "services/photos/note_photo_resolver.h"

#include "domain/core/logger.h"
#include "services/photos/photo_storage_service.h"

namespace hortana::services {

namespace {

// A free coroutine holding the resolver, so a download outlives the component that started it.
QCoro::Task<void> warmCache(std::shared_ptr<NotePhotoResolver> resolver, QString photoId, QString remotePath,
                            QString signedUrl)
{
    // Decides what to show for a note photo and fills the local copy on the side. resolve reads
    // the photo's row, prefers an existing device file, then asks for a signed address of the
    // remote path, and otherwise settles for the placeholder. With an address in hand it answers
    // without waiting for the download, while cacheRemote fetches the picture, stores it and
    // records the file's path, so that a later resolve can find it on the device.
    co_await resolver->cacheRemote(photoId, remotePath, signedUrl);
}

} // namespace

// Instances must be owned by a shared_ptr: resolve calls shared_from_this, which throws
// std::bad_weak_ptr for any other object.
NotePhotoResolver::NotePhotoResolver(std::shared_ptr<infrastructure::NotePhotoLocalDataSource> photos, SignUrl sign,
                                     QString folder)
    : m_photos(std::move(photos)), m_sign(std::move(sign)), m_folder(std::move(folder))
{
}

QCoro::Task<ResolvedPhotoSource> NotePhotoResolver::resolve(QString photoId)
{
    ResolvedPhotoSource placeholder;
    std::optional<infrastructure::db::NotePhotoRow> row;
    // A failed read leaves the row empty and so ends like an unknown photo, with the placeholder.
    try {
        auto reading = m_photos->getPhotoRow(photoId);
        row = co_await std::move(reading);
    } catch (const std::exception &error) {
        domain::logger.debug(u"NotePhotoImage: reading the photo row failed: "_qs + QString::fromUtf8(error.what()));
    }
    if (!row)
        co_return placeholder;
    // The recorded path alone is not enough: when its file has since been deleted, the remote copy
    // is used again.
    if (PhotoStorageService::exists(row->localPath)) {
        ResolvedPhotoSource local{ResolvedPhotoSource::Kind::local, row->localPath};
        co_return local;
    }
    const QString remotePath = row->remotePath.value_or(QString());
    if (remotePath.isEmpty())
        co_return placeholder;
    QString url;
    try {
        auto signing = m_sign(u"note-photo"_qs, remotePath, signedSeconds);
        url = co_await std::move(signing);
    } catch (const std::exception &error) {
        domain::logger.debug(u"NotePhotoImage: signing failed for "_qs + photoId + u": "_qs + QString::fromUtf8(error.what()));
        co_return placeholder;
    }
    // Fire and forget: the task runs on by itself.
    (void)warmCache(shared_from_this(), photoId, remotePath, url);
    ResolvedPhotoSource remote{ResolvedPhotoSource::Kind::remote, url};
    co_return remote;
}

QCoro::Task<void> NotePhotoResolver::cacheRemote(QString photoId, QString remotePath, QString signedUrl)
{
    try {
        auto getting = httpGet(m_network, QUrl(signedUrl));
        const HttpAnswer answer = co_await std::move(getting);
        // Anything but 200 is dropped here, so that the body of an error page is not stored as a
        // picture.
        if (answer.status != 200) {
            domain::logger.debug(u"NotePhotoImage cache-warm: HTTP %1 for %2"_qs.arg(answer.status).arg(photoId));
            co_return;
        }
        const QString path = storeNotePhotoCopy(m_folder, photoId, remotePath, answer.body);
        // Recorded only after the file is written; if storing throws, the row keeps its earlier
        // value.
        auto recording = m_photos->setLocalPath(photoId, path);
        co_await std::move(recording);
        domain::logger.debug(u"NotePhotoImage: cached remote photo %1 locally (%2KB)"_qs.arg(
            photoId, QString::number(answer.body.size() / 1024.0, 'f', 1)));
    } catch (const std::exception &error) {
        // Ends the exception here, because resolve starts this work without awaiting it and nobody
        // would receive the error.
        domain::logger.debug(u"NotePhotoImage cache-warm failed for "_qs + photoId + u": "_qs + QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
