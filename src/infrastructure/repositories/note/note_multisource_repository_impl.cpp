// The note repository: local-first writes with the outbox behind, cloud reads with the
// device copy as fallback.
#include "infrastructure/repositories/note/note_multisource_repository_impl.h"

#include "domain/core/logger.h"
#include "domain/core/note_failure.h"

#include <QUuid>

namespace hortana::infrastructure {

using domain::Note;
using domain::NotePhoto;
using domain::note::ServerFailure;

namespace {

// Keeps notes and photos usable without a connection by pairing each cloud call with the device
// store. addNote, updateNote and deleteNote wrap a coroutine ending in Steps, which does the work
// and may throw; the wrapper logs the exception and returns a ServerFailure. The steps write to
// the device first, then either send the change or queue it, and a ServerException from the cloud
// leads to the queue as well. Once the cloud has answered, its copy replaces the device row.
// updateNoteTask and addNotePhotoWithMeta talk to the cloud alone.
QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// The data sources and the outbox are held by reference and must outlive the repository. The
// callables are stored and asked again at each use, so a change of connection or account counts
// from the next call on.
NoteMultisourceRepositoryImpl::NoteMultisourceRepositoryImpl(NoteRemoteDataSource &remote,
                                                             NoteLocalDataSource &local,
                                                             NotePhotoLocalDataSource &photos, NoteOutbox &outbox,
                                                             Connectivity connectivity,
                                                             std::function<QString()> signedInUserId)
    : m_remote(remote)
    , m_local(local)
    , m_photos(photos)
    , m_outbox(outbox)
    , m_connectivity(std::move(connectivity))
    , m_signedInUserId(std::move(signedInUserId))
{
}

// Without a signed-in user the id is empty, so a note with userId "u1" then counts as another
// user's and is refused.
bool NoteMultisourceRepositoryImpl::belongsToAnotherUser(const Note &note) const
{
    return note.userId != m_signedInUserId();
}

QCoro::Task<domain::Result<QList<Note>>> NoteMultisourceRepositoryImpl::getNotes(domain::NotesFilter filter)
{
    // The probe costs a wait, so it runs just when the known status says offline; it may find that
    // the connection is back.
    bool online = m_connectivity.isOnline();
    if (!online)
        online = co_await m_connectivity.probe();
    if (online) {
        try {
            const QList<NoteModel> models = co_await m_remote.getNotes(filter);
            QList<Note> notes;
            QList<NotePhoto> photos;
            // Photos of all notes are gathered in one flat list for a single write: two notes with
            // two photos and one photo give a list of three. Each photo carries its own noteId, so
            // the link is not lost.
            for (const NoteModel &model : models) {
                notes.append(model.toEntity());
                photos.append(notes.back().photos);
            }
            // These writes sit inside the try as well, so an exception while storing the rows also
            // leads to the cached answer below.
            co_await m_local.upsertFromRemote(notes);
            co_await m_photos.upsertFromRemote(photos);
            co_return notes;
        } catch (const ServerException &error) {
            domain::logger.debug(u"Remote getNotes failed (falling back to cache): "_qs + error.message());
        } catch (const std::exception &error) {
            domain::logger.debug(u"Remote getNotes errored (falling back to cache): "_qs + errorText(error));
        }
    }
    // The remote call got the filter as an lvalue, so it is still whole here and can be moved on
    // this last use.
    co_return co_await getCachedNotes(std::move(filter));
}

// Reads the notes first, then the photos of all of them in one call, and joins the two by note id.
QCoro::Task<domain::Result<QList<Note>>> NoteMultisourceRepositoryImpl::getCachedNotes(domain::NotesFilter filter)
{
    QString failure;
    try {
        QList<Note> notes = co_await m_local.getNotes(filter, m_signedInUserId());
        QStringList ids;
        for (const Note &note : notes)
            ids.append(note.id);
        const QHash<QString, QList<NotePhoto>> photos = co_await m_photos.getPhotosForNotes(ids);
        // value returns an empty list for an id that is not in the hash, so a note without photos
        // ends up with none.
        for (Note &note : notes)
            note.photos = photos.value(note.id);
        co_return notes;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"Local getCachedNotes failed: "_qs + failure);
    co_return domain::fail<ServerFailure>(u"Local read failed: "_qs + failure);
}

// Returns the note as it now stands: the device version when it was queued, the cloud version when
// the add went through. The local write comes before any request, so the note is on the device
// whatever the network does. The flag of upsertNote is false for device changes and true for the
// cloud's answer.
QCoro::Task<Note> NoteMultisourceRepositoryImpl::addNoteSteps(Note note)
{
    co_await m_local.upsertNote(note, false);
    domain::logger.debug(u"Note saved locally: "_qs + note.id);
    if (!m_connectivity.isOnline()) {
        domain::logger.debug(u"Offline → addNote queued for replay (id="_qs + note.id + u')');
        co_await m_outbox.queueAddNote(note);
        co_return note;
    }
    // Carries the result out of the try block, because C++ does not allow co_await inside a catch
    // handler. Still empty afterwards means the cloud refused, and the add is queued below.
    std::optional<Note> stored;
    try {
        stored = (co_await m_remote.addNote(NoteModel::fromEntity(note))).toEntity();
    } catch (const ServerException &error) {
        domain::logger.debug(u"Remote addNote failed → queuing for replay: "_qs + error.message());
    }
    if (!stored) {
        co_await m_outbox.queueAddNote(note);
        co_return note;
    }
    // The cloud copy takes the device row's place; photos added meanwhile follow it.
    co_await m_local.hardDelete(note.id);
    // The delete has to come before this write. If the cloud kept the id, deleting afterwards
    // would remove the row just stored.
    co_await m_local.upsertNote(*stored, true);
    // Example: a note saved as "d1" comes back as "c7". Row "d1" is gone, "c7" is stored, and
    // photos filed under "d1" are moved to "c7". With an unchanged id there is nothing to move.
    if (stored->id != note.id)
        co_await m_photos.moveToNote(note.id, stored->id);
    domain::logger.debug(u"Note created remotely: "_qs + stored->id);
    Note result = *stored;
    co_return result;
}

QCoro::Task<domain::Result<Note>> NoteMultisourceRepositoryImpl::addNote(Note note)
{
    // A replayed add of another user's note must not be stored under the signed-in account.
    if (belongsToAnotherUser(note))
        co_return domain::fail<ServerFailure>(u"Note belongs to another user"_qs);
    QString failure;
    try {
        Note stored = co_await addNoteSteps(std::move(note));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"Unexpected error in addNote: "_qs + failure);
    co_return domain::fail<ServerFailure>(u"Unexpected Error: "_qs + failure);
}

// Three ways out: a note that exists on the device alone renews its queued add, an offline or
// refused update is queued, and an accepted one stores the cloud's answer.
QCoro::Task<Note> NoteMultisourceRepositoryImpl::updateNoteSteps(Note note)
{
    // Asked before the upsert, so the answer describes the row as it was before this edit.
    const bool localOnly = co_await m_local.isLocalOnly(note.id);
    co_await m_local.upsertNote(note, false);
    if (localOnly) {
        // The queued add carries the note's latest state instead of the one it was queued with.
        domain::logger.debug(u"updateNote: row "_qs + note.id
                             + u" is local-only, leaving outbox add-op to upload the latest state on replay"_qs);
        co_await m_outbox.queueAddNote(note);
        co_return note;
    }
    if (!m_connectivity.isOnline()) {
        domain::logger.debug(u"Offline → updateNote queued (id="_qs + note.id + u')');
        co_await m_outbox.queueUpdateNote(note);
        co_return note;
    }
    std::optional<Note> stored;
    try {
        stored = (co_await m_remote.updateNote(NoteModel::fromEntity(note))).toEntity();
    } catch (const ServerException &error) {
        domain::logger.debug(u"Remote updateNote failed → queuing: "_qs + error.message());
    }
    // As in addNoteSteps, the queueing waits until the catch handler is left, since co_await
    // cannot be used there.
    if (!stored) {
        co_await m_outbox.queueUpdateNote(note);
        co_return note;
    }
    co_await m_local.upsertNote(*stored, true);
    Note result = *stored;
    co_return result;
}

// The owner is checked before the first local write, so a refused note leaves the device copy and
// the outbox untouched.
QCoro::Task<domain::Result<Note>> NoteMultisourceRepositoryImpl::updateNote(Note note)
{
    if (belongsToAnotherUser(note))
        co_return domain::fail<ServerFailure>(u"Note belongs to another user"_qs);
    QString failure;
    try {
        Note stored = co_await updateNoteSteps(std::move(note));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"Unexpected error in updateNote: "_qs + failure);
    co_return domain::fail<ServerFailure>(u"Unexpected Error: "_qs + failure);
}

// A note unknown to the cloud is removed at once, without a request. Any other note is
// soft-deleted first and its row goes for good when the cloud has confirmed.
QCoro::Task<void> NoteMultisourceRepositoryImpl::deleteNoteSteps(QString noteId)
{
    if (co_await m_local.isLocalOnly(noteId)) {
        // Never in the cloud: its queued add and photos go with it.
        co_await m_outbox.dropQueuedNote(noteId);
        // Comes after the outbox step: if that throws, the row is still there and the delete can
        // be repeated.
        co_await m_local.hardDelete(noteId);
        domain::logger.debug(u"Deleted local-only note: "_qs + noteId);
        co_return;
    }
    co_await m_local.softDelete(noteId);
    if (!m_connectivity.isOnline()) {
        domain::logger.debug(u"Offline → deleteNote queued (id="_qs + noteId + u')');
        co_await m_outbox.queueDeleteNote(noteId);
        co_return;
    }
    bool deleted = false;
    try {
        co_await m_remote.deleteNote(noteId);
        deleted = true;
    } catch (const ServerException &error) {
        domain::logger.debug(u"Remote deleteNote failed → queuing: "_qs + error.message());
    }
    // While the delete is queued, the soft-deleted row stays on the device; hardDelete is reserved
    // for a delete the cloud has carried out.
    if (deleted)
        co_await m_local.hardDelete(noteId);
    else
        co_await m_outbox.queueDeleteNote(noteId);
}

QCoro::Task<domain::UnitResult> NoteMultisourceRepositoryImpl::deleteNote(QString noteId)
{
    QString failure;
    try {
        co_await deleteNoteSteps(std::move(noteId));
        co_return domain::unit;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"Unexpected error in deleteNote: "_qs + failure);
    co_return domain::fail<ServerFailure>(u"Unexpected Error: "_qs + failure);
}

// Neither writes to the device nor queues anything, so a task change that does not reach the cloud
// comes back as a failure and the caller has to repeat it.
QCoro::Task<domain::Result<domain::NoteTask>> NoteMultisourceRepositoryImpl::updateNoteTask(domain::NoteTask task)
{
    QString failure;
    try {
        domain::NoteTask stored = (co_await m_remote.addOrUpdateNoteTask(NoteTaskModel::fromEntity(task))).toEntity();
        co_return stored;
    } catch (const ServerException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = u"Unexpected: "_qs + errorText(error);
    }
    co_return domain::fail<ServerFailure>(failure);
}

// Stores the photo on the device, then uploads or queues it. A queued photo is reported as success
// with the device version, whose path is the local file; after an upload the caller gets the
// cloud's version with its own id and path.
QCoro::Task<domain::Result<NotePhoto>> NoteMultisourceRepositoryImpl::addNotePhoto(
    QString noteId, QString localFilePath, QString userId, std::optional<QString> recommendedStoragePath,
    std::optional<QString> subtitle, std::optional<QString> prePhotoId)
{
    // Passing the id of a stored photo makes the call work on that row again instead of adding a
    // second one; otherwise a new UUID is made.
    const QString photoId = prePhotoId ? *prePhotoId : QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A queued photo of a note made offline: its row follows the note to its cloud id.
    if (const std::optional<db::NotePhotoRow> row = co_await m_photos.getPhotoRow(photoId))
        noteId = row->noteId;
    const NotePhoto devicePhoto{photoId, noteId, localFilePath, subtitle, QDateTime::currentDateTime(), userId};
    co_await m_photos.upsertPhoto(devicePhoto, false);
    // Built after noteId was corrected from the stored row, so both queueing branches below file
    // the photo under the note's current id.
    const QueuedNotePhoto queued{photoId, noteId, userId, localFilePath, subtitle, recommendedStoragePath};

    // A note still under its device id has no cloud row to hang the photo on yet.
    if (!m_connectivity.isOnline() || NoteLocalDataSource::isDeviceId(noteId)) {
        domain::logger.debug(u"Offline → addNotePhoto queued (id="_qs + photoId + u')');
        co_await m_outbox.queueAddNotePhoto(queued);
        co_return devicePhoto;
    }
    // Three outcomes follow: a value means uploaded, no value and no text means a ServerException
    // and leads to the queue, and a text in unexpected is returned as a failure without queueing.
    std::optional<NotePhotoModel> stored;
    QString unexpected;
    try {
        stored = co_await m_remote.addNotePhoto(noteId, localFilePath, userId, subtitle, recommendedStoragePath);
    } catch (const ServerException &error) {
        domain::logger.debug(u"Remote addNotePhoto failed → queuing: "_qs + error.message());
    } catch (const std::exception &error) {
        unexpected = errorText(error);
    }
    if (!unexpected.isEmpty())
        co_return domain::fail<ServerFailure>(u"Unexpected: "_qs + unexpected);
    if (!stored) {
        co_await m_outbox.queueAddNotePhoto(queued);
        co_return devicePhoto;
    }
    // One row for the photo: the cloud's id, with the device file kept as its local copy.
    const NotePhoto cloudPhoto = stored->toEntity();
    // The device row goes first, for the same reason as in addNoteSteps: if both ids were equal, a
    // later remove would take the new row with it.
    co_await m_photos.remove(photoId);
    co_await m_photos.upsertPhoto(cloudPhoto, true, localFilePath, cloudPhoto.photoPath);
    domain::logger.debug(u"Note photo uploaded: "_qs + photoId + u" → "_qs + cloudPhoto.photoPath);
    co_return cloudPhoto;
}

// Takes a storage path instead of a device file and leaves the local photo table alone; the stored
// photo goes back to the caller.
QCoro::Task<domain::Result<NotePhoto>> NoteMultisourceRepositoryImpl::addNotePhotoWithMeta(
    QString storagePath, QString noteId, std::optional<QString> subtitle)
{
    QString failure;
    try {
        NotePhoto stored = (co_await m_remote.addNotePhotoWithMeta(storagePath, noteId, subtitle)).toEntity();
        co_return stored;
    } catch (const ServerException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = u"Unexpected: "_qs + errorText(error);
    }
    co_return domain::fail<ServerFailure>(failure);
}

// Works in two stages: the row is marked, then removed once the cloud has deleted the photo.
// Unlike a note delete it is not queued, so without a connection the photo comes back and the
// caller gets the failure.
QCoro::Task<domain::UnitResult> NoteMultisourceRepositoryImpl::deleteNotePhoto(QString photoId)
{
    QString failure;
    bool localFailure = false;
    try {
        // Gone from every local read at once; back again when the cloud refuses.
        co_await m_photos.markDeleted(photoId);
    } catch (const std::exception &error) {
        failure = u"Unexpected: "_qs + errorText(error);
        localFailure = true;
    }
    if (localFailure)
        co_return domain::fail<ServerFailure>(failure);
    try {
        co_await m_remote.deleteNotePhoto(photoId);
        co_await m_photos.remove(photoId);
        co_return domain::unit;
    } catch (const ServerException &error) {
        failure = error.message();
    } catch (const std::exception &error) {
        failure = u"Unexpected: "_qs + errorText(error);
    }
    // Stands after the handlers because co_await is not allowed in them, and has its own try so
    // that an exception from restore does not replace the first failure.
    try {
        co_await m_photos.restore(photoId);
    } catch (const std::exception &) {
        // The failure below is the one the caller needs to see.
    }
    co_return domain::fail<ServerFailure>(failure);
}

} // namespace hortana::infrastructure
