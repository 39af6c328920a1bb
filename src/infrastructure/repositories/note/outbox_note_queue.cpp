// Note writes as outbox entries.
#include "infrastructure/repositories/note/outbox_note_queue.h"

namespace hortana::infrastructure {

// Wraps each note write in a pending operation and hands it to the outbox. Adds of notes and
// photos go through enqueueReplacing, keyed by their own id, so a repeated add takes the place of
// the queued one; updates and deletes use plain enqueue.
QCoro::Task<void> OutboxNoteQueue::queueAddNote(domain::Note note)
{
    // Copied before the move below, which leaves the id in note unspecified.
    const QString id = note.id;
    auto operation = std::make_shared<PendingAddNoteOperation>(std::move(note));
    co_await m_outbox.enqueueReplacing(std::move(operation), QStringLiteral("id"), id);
}

QCoro::Task<void> OutboxNoteQueue::queueUpdateNote(domain::Note note)
{
    auto operation = std::make_shared<PendingUpdateNoteOperation>(std::move(note));
    co_await m_outbox.enqueue(std::move(operation));
}

QCoro::Task<void> OutboxNoteQueue::queueDeleteNote(QString noteId)
{
    auto operation = std::make_shared<PendingDeleteNoteOperation>(std::move(noteId));
    co_await m_outbox.enqueue(std::move(operation));
}

QCoro::Task<void> OutboxNoteQueue::queueAddNotePhoto(QueuedNotePhoto photo)
{
    const QString photoId = photo.photoId;
    PendingAddNotePhotoOperation::Fields fields{photo.photoId,       photo.noteId,   photo.userId,
                                                photo.localFilePath, photo.subtitle, photo.recommendedFilePath};
    auto operation = std::make_shared<PendingAddNotePhotoOperation>(std::move(fields));
    co_await m_outbox.enqueueReplacing(std::move(operation), QStringLiteral("photoId"), photoId);
}

// The key differs by operation: for note "n1" this removes addNote entries whose id is "n1" and
// addNotePhoto entries whose noteId is "n1".
QCoro::Task<void> OutboxNoteQueue::dropQueuedNote(QString noteId)
{
    QList<std::pair<QString, QString>> byNote;
    byNote.append({QStringLiteral("id"), noteId});
    co_await m_outbox.removeMatching(QStringLiteral("addNote"), byNote);
    QList<std::pair<QString, QString>> byPhotoNote;
    byPhotoNote.append({QStringLiteral("noteId"), noteId});
    co_await m_outbox.removeMatching(QStringLiteral("addNotePhoto"), byPhotoNote);
}

} // namespace hortana::infrastructure
