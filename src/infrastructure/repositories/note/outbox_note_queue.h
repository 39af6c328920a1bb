// The note repository's queue over the outbox: note writes made offline become
// pending_ops entries of the signed-in user and replay with the rest of the queue.
#pragma once

#include "infrastructure/repositories/note/note_outbox.h"
#include "infrastructure/repositories/outbox/outbox_repository.h"

namespace hortana::infrastructure {

class OutboxNoteQueue final : public NoteOutbox
{
public:
    explicit OutboxNoteQueue(OutboxRepository &outbox) : m_outbox(outbox) {}

    [[nodiscard]] QCoro::Task<void> queueAddNote(domain::Note note) override;
    [[nodiscard]] QCoro::Task<void> queueUpdateNote(domain::Note note) override;
    [[nodiscard]] QCoro::Task<void> queueDeleteNote(QString noteId) override;
    // One entry per photo: a replay that queues the photo again folds into its own entry.
    [[nodiscard]] QCoro::Task<void> queueAddNotePhoto(QueuedNotePhoto photo) override;
    [[nodiscard]] QCoro::Task<void> dropQueuedNote(QString noteId) override;

private:
    OutboxRepository &m_outbox;
};

} // namespace hortana::infrastructure
