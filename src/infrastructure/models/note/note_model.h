// The cloud rows of notes, their task and their photos, and their domain forms.
#pragma once

#include "domain/note/note.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace hortana::infrastructure {

// A "noteTasks" row.
struct NoteTaskModel final
{
    using Json = nlohmann::ordered_json;

    QString id;
    QString noteId;
    bool isDone = false;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> reminderDate;
    domain::RepeatInterval repeatInterval = domain::RepeatInterval::none;
    QDateTime createdAt;

    // Throws domain::MapReadError without a bool "is_done" or a text "created_at".
    [[nodiscard]] static NoteTaskModel fromJson(const Json &row);
    // "note_id", "is_done", "due_date", "reminder_date", "repeat_intervall", "id" (an upsert on "id").
    [[nodiscard]] Json toJson() const;
    // The first five keys of toJson: inserts and updates, where the caller sets "note_id".
    [[nodiscard]] Json toDb() const;
    [[nodiscard]] static NoteTaskModel fromEntity(const domain::NoteTask &task);
    [[nodiscard]] domain::NoteTask toEntity() const;

    bool operator==(const NoteTaskModel &) const = default;
};

// A "notesPhotos" row.
struct NotePhotoModel final
{
    using Json = nlohmann::ordered_json;

    QString id;
    QString noteId;
    // The object path in the bucket "note-photo", or a local file path before the upload.
    QString photoPath;
    std::optional<QString> subtitle;
    QDateTime uploadTime;
    QString userId;

    // Throws std::logic_error when neither "image_url" nor "photo_path" holds a path.
    [[nodiscard]] static NotePhotoModel fromJson(const Json &row);
    // "note_id", "photo_path", "subtitle", "user_id".
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static NotePhotoModel fromEntity(const domain::NotePhoto &photo);
    [[nodiscard]] domain::NotePhoto toEntity() const;
    // No value or a text that is no date: the current local time.
    [[nodiscard]] static QDateTime parseDate(const Json *value);

    bool operator==(const NotePhotoModel &) const = default;
};

// A "notes" row with its embedded task and photos.
struct NoteModel final
{
    using Json = nlohmann::ordered_json;

    QString id;
    QString userId;
    std::optional<QString> title;
    std::optional<QString> note;
    QDateTime createdAt;
    std::optional<QDateTime> lastModified;
    bool pinned = false;
    bool isPublic = false;
    std::optional<QString> userDisplayName;
    std::optional<QString> notebookId;
    std::optional<QString> gardenId;
    std::optional<QString> gardenPlantId;
    std::optional<QString> plantId;
    std::optional<QString> animalId;
    std::optional<QString> gardenanimalId;
    std::optional<NoteTaskModel> task;
    QList<NotePhotoModel> photos;

    // Throws domain::MapReadError for a missing or mistyped "user_id" or "created_at",
    // a mistyped optional key, or a date that is not ISO-8601.
    [[nodiscard]] static NoteModel fromJson(const Json &row, std::optional<NoteTaskModel> task = std::nullopt,
                                            QList<NotePhotoModel> photos = {},
                                            std::optional<QString> userDisplayName = std::nullopt);
    // The twelve written keys: "user_id" ... "gardenanimal_id", "last_modified".
    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static NoteModel fromEntity(const domain::Note &note);
    [[nodiscard]] domain::Note toEntity() const;

    // A link id as the cloud stores it: the decimal integer of the text, or null.
    [[nodiscard]] static Json linkId(const std::optional<QString> &id);
    [[nodiscard]] static QString idFromJson(const Json *value);
    [[nodiscard]] static std::optional<QString> optionalIdFromJson(const Json *value);

    bool operator==(const NoteModel &) const = default;
};

// The queued form of a note (outbox payloads): the cloud row map with "id",
// "created_at" (ISO-8601 in its own zone) and "user_id" set; and its reader, which
// throws domain::MapReadError. The task rides along under "task" when the note has one,
// so that a replayed update keeps it.
[[nodiscard]] nlohmann::ordered_json notePayload(const domain::Note &note);
[[nodiscard]] domain::Note noteFromPayload(const nlohmann::ordered_json &payload);

} // namespace hortana::infrastructure
