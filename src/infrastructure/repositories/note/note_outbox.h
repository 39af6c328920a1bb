// What the note repository needs of the outbox: queueing its four operations, and
// replacing or dropping the queued add of a note that exists only on this device.
#pragma once

#include "domain/note/note.h"

#include <QCoroTask>

#include <optional>

namespace hortana::infrastructure {

// A photo upload waiting for the cloud.
struct QueuedNotePhoto final
{
    QString photoId;
    QString noteId;
    QString userId;
    QString localFilePath;
    std::optional<QString> subtitle;
    std::optional<QString> recommendedFilePath;

    bool operator==(const QueuedNotePhoto &) const = default;
};

// Every operation throws when the outbox cannot be written.
class NoteOutbox
{
public:
    virtual ~NoteOutbox() = default;

    // Replaces a queued add of the same note, so the replay uploads its latest state.
    [[nodiscard]] virtual QCoro::Task<void> queueAddNote(domain::Note note) = 0;
    // One queued update per note: a newer one replaces it.
    [[nodiscard]] virtual QCoro::Task<void> queueUpdateNote(domain::Note note) = 0;
    [[nodiscard]] virtual QCoro::Task<void> queueDeleteNote(QString noteId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> queueAddNotePhoto(QueuedNotePhoto photo) = 0;
    // Removes the queued add of a note and the queued photos of it.
    [[nodiscard]] virtual QCoro::Task<void> dropQueuedNote(QString noteId) = 0;
};

} // namespace hortana::infrastructure
