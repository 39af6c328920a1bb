// A note as the QML pages and the routes between them carry it: the queued JSON form of
// the note with its task, plus its photos.
#pragma once

#include "domain/note/note.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace hortana::application {

// The whole note: "id", "user_id", "title", "note", "pinned", "created_at", the link ids
// ("garden_id", "gardenPlant_id", "plant_id", ...), "task" (its "is_done", "due_date",
// "reminder_date", "repeat_intervall") when it has one, and "photos" with each photo's
// "id", "note_id", "photo_path", "subtitle", "upload_time" and "user_id", and the author's
// "user_display_name" when known.
[[nodiscard]] QVariantMap noteToVariant(const domain::Note &note);

// The note back from that form; nothing for an empty or unreadable value (logged).
[[nodiscard]] std::optional<domain::Note> noteFromVariant(const QVariant &value);

} // namespace hortana::application
