// The notes an export takes from the note bloc: those it holds, or, when it holds none,
// its answer to a load, waited for a bounded time.
#pragma once

#include "domain/garden/garden.h"
#include "domain/note/note.h"
#include "presentation/core/app_state_access.h"
#include "services/export/plant_profile_notes.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <memory>

namespace hortana::app {
class Scheduler;
}

namespace hortana::presentation {

// How long an export waits for the note bloc's answer before it goes on without it.
inline constexpr int exportNotesWaitMs = 5000;

// The notes the bloc holds. When it holds none it is sent `LoadNotes` with the empty filter,
// and the notes of its first later `NotesLoadSuccess` or `NoteFailure` are given; when none
// comes within `waitMs` on `scheduler`, the notes held before (none). Never fails: a missing
// bloc gives no notes at once.
[[nodiscard]] QCoro::Task<QList<domain::Note>> awaitNoteBlocNotes(NoteBlocAccess bloc,
                                                                  std::function<void(application::NoteEvent)> send,
                                                                  std::shared_ptr<app::Scheduler> scheduler,
                                                                  int waitMs = exportNotesWaitMs);

// The notes of `garden` among `notes`, in their order: those linked to one of its plants
// (the plant id as text), and those linked to no plant but to the garden's id.
[[nodiscard]] QList<domain::Note> notesOfGarden(const QList<domain::Note> &notes, const domain::Garden &garden);

// Where the started app's note photos may be read from: its data and temporary folders,
// and signed addresses of the cloud's bucket (none without a cloud), fetched on `network`.
[[nodiscard]] services::NotePhotoSources appNotePhotoSources(QNetworkAccessManager *network);

} // namespace hortana::presentation
