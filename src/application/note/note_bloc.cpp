// The note bloc's event handlers.
#include "application/note/note_bloc.h"

#include "domain/core/logger.h"
#include "domain/core/note_failure.h"
#include "infrastructure/datasources/note/note_local_data_source.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

namespace hortana::application {

using domain::Note;
using domain::NotesFilter;

namespace {

// Turns note events into repository calls, reminder calls and states for the view. onEvent picks
// the handler, and the states emitted while a change runs carry the held notes along through
// notesOf, so the list does not vanish. If the main step fails, the handler stops with
// NoteFailure; adding and updating collect the failures of later steps, such as reminders and
// further photos, and go on. Changes usually end by queuing LoadNotes, which shows cached notes
// before fetched ones. m_storedAdd and m_reportedAdd record how far an add got, so that onEvent
// can report it correctly after an exception.
QString messageOf(const domain::FailurePtr &failure)
{
    if (const auto *note = dynamic_cast<const domain::note::Failure *>(failure.get()))
        return note->message();
    return failure ? failure->toString() : QString();
}

// userId/noteId/<epoch ms>.<extension of the file>
QString defaultStoragePath(const QString &userId, const QString &noteId, const QString &file)
{
    // suffix() takes what follows the last dot, so "leaf.old.PNG" gives "png"; a name without a
    // suffix falls back to "jpg".
    QString extension = QFileInfo(file).suffix().toLower();
    if (extension.isEmpty())
        extension = QStringLiteral("jpg");
    return userId + u'/' + noteId + u'/' + QString::number(QDateTime::currentMSecsSinceEpoch()) + u'.' + extension;
}

} // namespace

// Compiles only while every alternative of NoteState has a `notes` list. The reference points into
// `state` and must not outlive it.
const QList<Note> &notesOf(const NoteState &state)
{
    return std::visit([](const auto &s) -> const QList<Note> & { return s.notes; }, state);
}

// Maps a garden plant to the path of its newest photo across all its notes. With photos from 10:00
// and 12:00 in two notes of plant "7", key 7 gets the 12:00 path; on equal times the photo met
// first stays. Notes whose plant id is missing or not a number are skipped.
QMap<qint64, QString> latestPhotoIndex(const QList<Note> &notes)
{
    QMap<qint64, QString> index;
    QMap<qint64, QDateTime> times;
    for (const Note &note : notes) {
        if (!note.gardenPlantId)
            continue;
        bool numeric = false;
        const qint64 gardenPlantId = note.gardenPlantId->toLongLong(&numeric);
        if (!numeric)
            continue;
        for (const domain::NotePhoto &photo : note.photos) {
            // The contains() test lets the first photo in whatever its time is; value() alone
            // would compare it with a default, invalid QDateTime.
            if (!times.contains(gardenPlantId) || photo.uploadTime > times.value(gardenPlantId)) {
                times.insert(gardenPlantId, photo.uploadTime);
                index.insert(gardenPlantId, photo.photoPath);
            }
        }
    }
    return index;
}

NoteBloc::NoteBloc(Dependencies dependencies, QObject *parent)
    : Bloc(NoteInitial{}, parent)
    , m_deps(std::move(dependencies))
{
}

// Without a translate function the key itself becomes the text. Inside this class the method hides
// the static QObject::tr.
QString NoteBloc::tr(const QString &key) const
{
    return m_deps.translate ? m_deps.translate(key, {}) : key;
}

// Keeps the held notes in the failure state, so an error does not empty the list.
void NoteBloc::failWith(const QString &message)
{
    emitState(NoteFailure{notesOf(state()),
                          message.isEmpty() ? QStringLiteral("An unknown error occurred") : message});
}

QCoro::Task<> NoteBloc::onEvent(NoteEvent event)
{
    const bool loading = std::holds_alternative<LoadNotes>(event);
    const auto *adding = std::get_if<AddNoteRequested>(&event);
    // Copied before the dispatch, because the handler receives the request by move. Afterwards
    // `adding` serves only as a flag.
    const QString addingId = adding ? adding->note.id : QString();
    const QPointer<NoteBloc> self(this);
    try {
        if (auto *load = std::get_if<LoadNotes>(&event))
            co_await onLoad(std::move(load->filter));
        else if (auto *add = std::get_if<AddNoteRequested>(&event))
            co_await onAdd(std::move(*add));
        else if (auto *update = std::get_if<UpdateNoteRequested>(&event))
            co_await onUpdate(std::move(*update));
        else if (auto *remove = std::get_if<DeleteNoteRequested>(&event))
            co_await onDelete(remove->noteId);
        else if (auto *photo = std::get_if<DeletePhotoFromNote>(&event))
            co_await onDeletePhoto(photo->photoId);
        else if (auto *task = std::get_if<TaskStatusChanged>(&event))
            co_await onTaskStatus(task->task, task->done);
        else if (auto *meta = std::get_if<AddPhotoToNoteWithMeta>(&event))
            co_await onAddPhotoWithMeta(std::move(*meta));
    } catch (const std::exception &error) {
        // The bloc may have been destroyed while a handler was suspended; then there is no state
        // to change and no signal to send.
        if (self) {
            failWith(QString::fromUtf8(error.what()));
            // A note stored before the failure counts as stored: adding it again would make a second.
            if (adding && m_reportedAdd != addingId)
                emit addFinished(addingId, m_storedAdd == addingId, QString::fromUtf8(error.what()));
        }
    }
    // Placed after the catch, so whoever waits for a load is released on failure as well as on
    // success.
    if (loading && self)
        emit loadFinished();
}

QCoro::Task<> NoteBloc::onLoad(NotesFilter filter)
{
    bool emitted = false;
    QList<Note> cached;
    domain::Result<QList<Note>> local = co_await m_deps.notes->getCachedNotes(filter);
    if (local && !local->isEmpty()) {
        cached = *local;
        emitState(NotesLoadSuccess{cached, latestPhotoIndex(cached), true});
        emitted = true;
    }
    // The loading state, which carries no notes here, is emitted only when there are none to show;
    // otherwise the current list stays visible during the fetch.
    if (!emitted && notesOf(state()).isEmpty())
        emitState(NoteLoading{});
    domain::Result<QList<Note>> loaded = co_await m_deps.notes->getNotes(std::move(filter));
    if (loaded) {
        // An empty answer does not replace a filled cache: with 3 cached notes and 0 fetched, the
        // 3 stay and are emitted with the flag now false.
        QList<Note> notes = loaded->isEmpty() && !cached.isEmpty() ? cached : *loaded;
        // Built before `notes` is moved into the state; braces evaluate from left to right, so an
        // index computed inside them would read the moved-from list.
        const QMap<qint64, QString> index = latestPhotoIndex(notes);
        emitState(NotesLoadSuccess{std::move(notes), index, false});
    } else if (notesOf(state()).isEmpty()) {
        // Reached only when no notes are held. Otherwise the list stays on screen and the fetch
        // error is not shown.
        failWith(messageOf(loaded.error()));
    }
}

// Adds the photos one after another; a failure becomes a text in `records` and the next path is
// still tried. `records` must live until the task ends, which holds for callers that await it with
// a local list.
QCoro::Task<> NoteBloc::addFurtherPhotos(QString noteId, QString user, QStringList paths, QString prefix,
                                         QStringList *records)
{
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        // Recorded once per path, so two photos without a user give two entries.
        if (user.isEmpty()) {
            records->append(QStringLiteral("No user for photo."));
            continue;
        }
        domain::Result<domain::NotePhoto> added =
            co_await m_deps.notes->addNotePhoto(noteId, path, user, defaultStoragePath(user, noteId, path));
        if (!added)
            records->append(prefix + messageOf(added.error()));
    }
}

QCoro::Task<> NoteBloc::onAdd(AddNoteRequested request)
{
    emitState(NoteLoading{notesOf(state())});
    // addFinished carries the id the caller sent, taken from the request and not from the note the
    // repository returns, so the caller can match the signal to its request.
    const QString requestedId = request.note.id;
    domain::Result<Note> stored = co_await m_deps.notes->addNote(request.note);
    if (!stored) {
        failWith(messageOf(stored.error()));
        // Set before the signal, so an exception thrown by a directly connected slot does not make
        // onEvent report the same add again.
        m_reportedAdd = requestedId;
        emit addFinished(requestedId, false, messageOf(stored.error()));
        co_return;
    }
    const Note note = *stored;
    // Set as soon as the note exists and before the steps that may still throw, since onEvent
    // reads it to tell a stored note from a failed add.
    m_storedAdd = requestedId;
    QStringList records;
    // Only open tasks get a reminder. If scheduling throws, the text is recorded and the photos
    // are still added.
    if (note.task && !note.task->isDone && m_deps.reminders.schedule) {
        try {
            const QString title = note.title && !note.title->isEmpty() ? *note.title : QStringLiteral("Untitled Task");
            m_deps.reminders.schedule(*note.task, title);
        } catch (const std::exception &error) {
            records.append(QStringLiteral("Reminder scheduling failed: ") + QString::fromUtf8(error.what()));
        }
    }
    const QString user = userId();
    if (!request.photoPath.isEmpty()) {
        if (user.isEmpty()) {
            records.append(QStringLiteral("No user for photo."));
        } else {
            // The first photo uses the storage path and subtitle of the request; the further ones
            // get a path from defaultStoragePath.
            domain::Result<domain::NotePhoto> added = co_await m_deps.notes->addNotePhoto(
                note.id, request.photoPath, user, request.storagePath, request.subtitle);
            if (!added)
                records.append(QStringLiteral("Photo addition failed: ") + messageOf(added.error()));
        }
    }
    co_await addFurtherPhotos(note.id, user, request.furtherPaths, QStringLiteral("Additional photo failed: "),
                              &records);
    // Failed extras still count as success, because the note itself is stored: the texts are
    // joined with "; " behind one prefix and addFinished reports true.
    QString message;
    if (!records.isEmpty())
        message = QStringLiteral("Note added, but some operations failed: ") + records.join(QStringLiteral("; "));
    else
        message = tr(request.photoPath.isEmpty() ? QStringLiteral("tNOTE_ADDED_SUCCESS")
                                                 : QStringLiteral("tNOTE_AND_PHOTO_ADDED_SUCCESS"));
    emitState(NoteOperationSuccess{notesOf(state()), message});
    m_reportedAdd = requestedId;
    emit addFinished(requestedId, true, message);
    // Only a note without a plant id queues a reload here.
    if (!note.plantId || note.plantId->isEmpty())
        add(LoadNotes{});
}

QCoro::Task<> NoteBloc::onUpdate(UpdateNoteRequested request)
{
    // The task this note had when it was shown: a note saved without one has lost it, and
    // its reminders, scheduled under its id, must not keep firing.
    std::optional<QString> heldTaskId;
    for (const Note &held : notesOf(state())) {
        if (held.id == request.note.id && held.task && !held.task->id.isEmpty())
            heldTaskId = held.task->id;
    }
    emitState(NoteLoading{notesOf(state())});
    domain::Result<Note> stored = co_await m_deps.notes->updateNote(request.note);
    if (!stored) {
        failWith(messageOf(stored.error()));
        co_return;
    }
    const Note note = *stored;
    QStringList records;
    if (note.task) {
        try {
            // A finished task loses its reminder, an open one is scheduled again with the stored
            // values.
            if (note.task->isDone) {
                if (m_deps.reminders.cancel)
                    m_deps.reminders.cancel(note.task->id);
            } else if (m_deps.reminders.schedule) {
                m_deps.reminders.schedule(*note.task, note.title.value_or(QStringLiteral("Untitled Task")));
            }
        } catch (const std::exception &error) {
            records.append(QStringLiteral("Reminder failed: ") + QString::fromUtf8(error.what()));
        }
    } else if (heldTaskId && m_deps.reminders.cancel) {
        try {
            m_deps.reminders.cancel(*heldTaskId);
        } catch (const std::exception &error) {
            records.append(QStringLiteral("Reminder failed: ") + QString::fromUtf8(error.what()));
        }
    }
    for (const QString &photoId : request.photoIdsToDelete) {
        // Each deletion has its own try, so one that throws does not keep the remaining photos
        // from being deleted.
        try {
            domain::UnitResult deleted = co_await m_deps.notes->deleteNotePhoto(photoId);
            if (!deleted)
                records.append(QStringLiteral("Delete photo ") + photoId + QStringLiteral(": ") +
                               messageOf(deleted.error()));
        } catch (const std::exception &error) {
            records.append(QStringLiteral("Delete photo ") + photoId + QStringLiteral(" failed: ") +
                           QString::fromUtf8(error.what()));
        }
    }
    const QString user = userId();
    if (!request.photoPath.isEmpty() && !user.isEmpty()) {
        domain::Result<domain::NotePhoto> added = co_await m_deps.notes->addNotePhoto(
            note.id, request.photoPath, user, request.storagePath, request.subtitle);
        if (!added)
            records.append(QStringLiteral("Add photo failed: ") + messageOf(added.error()));
    }
    co_await addFurtherPhotos(note.id, user, request.furtherPaths, QStringLiteral("Add photo failed: "), &records);
    // Unlike in onAdd, a single recorded problem turns the result into a failure state, although
    // the note is already stored. The reload below follows in both cases.
    if (records.isEmpty())
        emitState(NoteOperationSuccess{notesOf(state()), tr(QStringLiteral("tNOTE_UPDATED_SUCCESS"))});
    else
        failWith(tr(QStringLiteral("tNOTE_UPDATED_PARTIAL")) + QStringLiteral(": ") + records.join(QStringLiteral("; ")));
    // Reusing the request's filter brings back the same selection of notes; without one the
    // default filter applies.
    add(LoadNotes{request.filter.value_or(NotesFilter{})});
}

QCoro::Task<> NoteBloc::onDelete(QString noteId)
{
    // deleteNote reports only success or failure, so the task id has to come from the held notes,
    // and it is read before the call suspends. For a note that is not held, no reminder is
    // cancelled.
    std::optional<QString> taskId;
    for (const Note &note : notesOf(state())) {
        if (note.id == noteId && note.task)
            taskId = note.task->id;
    }
    domain::UnitResult deleted = co_await m_deps.notes->deleteNote(noteId);
    if (!deleted) {
        failWith(messageOf(deleted.error()));
        co_return;
    }
    if (taskId && m_deps.reminders.cancel) {
        try {
            m_deps.reminders.cancel(*taskId);
        } catch (const std::exception &) {
            // The note is gone; a reminder left over only fires once.
        }
    }
    // This state still lists the deleted note; the reload queued next fetches the notes anew.
    emitState(NoteOperationSuccess{notesOf(state()), tr(QStringLiteral("tNOTE_DELETED_SUCCESSFULLY"))});
    add(LoadNotes{});
}

QCoro::Task<> NoteBloc::onDeletePhoto(QString photoId)
{
    // The loading state goes out before the checks, so each early return has to emit another state
    // first, or the view would stay in loading.
    emitState(NoteLoading{notesOf(state())});
    if (!online()) {
        failWith(tr(QStringLiteral("tNO_INTERNET")));
        co_return;
    }
    domain::UnitResult deleted = co_await m_deps.notes->deleteNotePhoto(photoId);
    if (!deleted) {
        failWith(QStringLiteral("Failed to delete photo: ") + messageOf(deleted.error()));
        co_return;
    }
    emitState(NoteOperationSuccess{notesOf(state()), QStringLiteral("Photo deleted successfully.")});
    add(LoadNotes{});
}

QCoro::Task<> NoteBloc::onTaskStatus(domain::NoteTask task, bool done)
{
    emitState(NoteLoading{notesOf(state())});
    if (!online()) {
        failWith(tr(QStringLiteral("tNO_INTERNET")));
        co_return;
    }
    // The changed copy is sent first and the reminder follows only once it is stored, so a refused
    // update leaves the reminder as it was.
    domain::Result<domain::NoteTask> stored = co_await m_deps.notes->updateNoteTask(task.copyWith(done));
    if (!stored) {
        failWith(messageOf(stored.error()));
        co_return;
    }
    try {
        if (done) {
            if (m_deps.reminders.cancel)
                m_deps.reminders.cancel(stored->id);
        } else if (m_deps.reminders.schedule) {
            // The event carries the task without its note, so a fixed title stands where onAdd and
            // onUpdate use the note's own.
            m_deps.reminders.schedule(*stored, QStringLiteral("Task Reminder"));
        }
    } catch (const std::exception &error) {
        failWith(QStringLiteral("Task updated, but reminder operation failed: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    emitState(NoteOperationSuccess{notesOf(state()), QStringLiteral("Task status updated successfully.")});
    add(LoadNotes{});
}

QCoro::Task<> NoteBloc::onAddPhotoWithMeta(AddPhotoToNoteWithMeta request)
{
    emitState(NoteLoading{notesOf(state())});
    const QString user = userId();
    if (user.isEmpty()) {
        domain::logger.error(QStringLiteral("NoteBloc: User not authenticated"));
        failWith(QStringLiteral("User not authenticated"));
        co_return;
    }
    if (!online()) {
        failWith(tr(QStringLiteral("tNO_INTERNET")));
        co_return;
    }
    std::optional<QString> path;
    // Without an upload function `path` stays unset and ends in the same failure as an upload that
    // returns nothing.
    if (m_deps.uploadPhoto)
        path = co_await m_deps.uploadPhoto(request.meta, request.compressedPath, user);
    if (!path || path->isEmpty()) {
        domain::logger.error(QStringLiteral("NoteBloc: Photo upload failed"));
        failWith(QStringLiteral("Photo upload failed"));
        co_return;
    }
    // The photo is attached to the note only after the upload has returned a path, so the note
    // does not refer to a picture that was never uploaded.
    domain::Result<domain::NotePhoto> stored =
        co_await m_deps.notes->addNotePhotoWithMeta(*path, request.noteId, request.subtitle);
    if (!stored) {
        const QString message = messageOf(stored.error());
        domain::logger.error(QStringLiteral("NoteBloc: Failed to save photo meta → ") + message);
        failWith(message);
        co_return;
    }
    // The local record is optional and comes last. The photo is already stored by then, so an
    // exception here is only logged and the success state still follows.
    if (m_deps.photos) {
        try {
            co_await m_deps.photos->upsertPhoto(*stored, true, request.originalPath.value_or(request.compressedPath),
                                                stored->photoPath);
        } catch (const std::exception &error) {
            domain::logger.error(QStringLiteral("NoteBloc: local photo record failed"), QString::fromUtf8(error.what()));
        }
    }
    emitState(NoteOperationSuccess{notesOf(state()), QStringLiteral("Photo added successfully.")});
    add(LoadNotes{});
}

} // namespace hortana::application
