// Reading and writing the cloud rows of notes, tasks and photos.
#include "infrastructure/models/note/note_model.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Converts notes, their tasks and their photos between cloud rows, domain objects and the queued
// payload. The fromJson readers build models from rows, fromEntity and toEntity copy between model
// and domain field by field, and toJson writes only the columns meant for the cloud. Ids are held
// as text and become integers or null when a row is written. NoteModel::fromJson does not look for
// a task or photos in the row; the caller hands them in. notePayload adds to the cloud map what
// toJson leaves out, and noteFromPayload relies on those additions.
QDateTime requiredDate(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value || !value->is_string())
        throw domain::MapReadError(std::string(key), "expected an ISO-8601 text");
    const std::optional<QDateTime> parsed = domain::parseIsoDateTime(domain::toQString(*value));
    if (!parsed)
        throw domain::MapReadError(std::string(key), "not an ISO-8601 date-time: " + value->get<std::string>());
    return *parsed;
}

// Absence is allowed, but a present value is held to the same rules as a required date and throws
// when malformed.
std::optional<QDateTime> optionalDate(const Json &row, std::string_view key)
{
    if (!domain::presentValue(row, key))
        return std::nullopt;
    return requiredDate(row, key);
}

// A task date in its own zone: UTC ends in "Z", a local time carries no suffix.
Json zonedText(const std::optional<QDateTime> &time)
{
    if (!time)
        return nullptr;
    return time->toString(Qt::ISODateWithMs).toStdString();
}

// Empty, non-numeric and overflowing ids all become null instead of failing: "42" gives 42, "a1b2"
// gives null.
Json strictId(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok ? Json(static_cast<std::int64_t>(value)) : Json(nullptr);
}

} // namespace

// --- tasks ---

NoteTaskModel NoteTaskModel::fromJson(const Json &row)
{
    domain::requireObject(row, "noteTasks row");
    NoteTaskModel task;
    // A missing id does not throw here; idFromJson turns it into the text "null".
    task.id = NoteModel::idFromJson(domain::presentValue(row, "id"));
    task.noteId = NoteModel::idFromJson(domain::presentValue(row, "note_id"));
    // There is no default for this flag: a missing value, or a number such as 1, rejects the row.
    const Json *done = domain::presentValue(row, "is_done");
    if (!done || !done->is_boolean())
        throw domain::MapReadError("is_done", "expected a boolean");
    task.isDone = done->get<bool>();
    // Task dates keep the zone they were written in.
    task.dueDate = optionalDate(row, "due_date");
    task.reminderDate = optionalDate(row, "reminder_date");
    const Json *repeat = domain::presentValue(row, domain::RepeatIntervalExtension::jsonKey);
    // A row without an interval counts as a task that does not repeat.
    task.repeatInterval = repeat ? domain::RepeatIntervalExtension::fromJsonValue(*repeat) : domain::RepeatInterval::none;
    task.createdAt = requiredDate(row, "created_at");
    return task;
}

Json NoteTaskModel::toDb() const
{
    Json map = Json::object();
    // This is null while the note's id is not an integer, so the caller has to put in the stored
    // note's id.
    map["note_id"] = strictId(noteId);
    map["is_done"] = isDone;
    map["due_date"] = zonedText(dueDate);
    map["reminder_date"] = zonedText(reminderDate);
    map[domain::RepeatIntervalExtension::jsonKey] = domain::RepeatIntervalExtension::toJsonValue(repeatInterval);
    return map;
}

Json NoteTaskModel::toJson() const
{
    // Builds on toDb, so a column added there shows up here as well. The id is written as text,
    // unlike "note_id". The creation time is in neither map.
    Json map = toDb();
    map["id"] = id.toStdString();
    return map;
}

NoteTaskModel NoteTaskModel::fromEntity(const domain::NoteTask &task)
{
    // The values are matched by position with the fields of NoteTaskModel. Due and reminder date
    // have the same type, so swapping them in the struct would still compile and exchange the two.
    return {task.id, task.noteId, task.isDone, task.dueDate, task.reminderDate, task.repeatInterval, task.createdAt};
}

domain::NoteTask NoteTaskModel::toEntity() const
{
    // This too depends on order, here that of the domain task's members.
    return {id, noteId, isDone, dueDate, reminderDate, repeatInterval, createdAt};
}

// --- photos ---

QDateTime NotePhotoModel::parseDate(const Json *value)
{
    if (!value || value->is_null())
        return QDateTime::currentDateTime();
    // Because the fallback is the clock, reading the same undated row twice gives two different
    // upload times, and the two models then compare unequal.
    return domain::parseIsoDateTime(domain::jsonValueText(*value)).value_or(QDateTime::currentDateTime());
}

NotePhotoModel NotePhotoModel::fromJson(const Json &row)
{
    domain::requireObject(row, "notesPhotos row");
    // "image_url" takes precedence; "photo_path" is looked up only when the former has no present
    // value.
    const Json *path = domain::presentValue(row, "image_url");
    if (!path)
        path = domain::presentValue(row, "photo_path");
    if (!path || domain::jsonValueText(*path).isEmpty())
        throw std::logic_error("NotePhotoModel.fromJson: Missing image_url / photo_path → " + row.dump());
    NotePhotoModel photo;
    photo.photoPath = domain::jsonValueText(*path);
    // Absent ids become empty text here, not "null" as in idFromJson.
    const auto textOrEmpty = [&](std::string_view key) {
        const Json *value = domain::presentValue(row, key);
        return value ? domain::jsonValueText(*value) : QString();
    };
    photo.id = textOrEmpty("id");
    photo.noteId = textOrEmpty("note_id");
    photo.subtitle = domain::readOptText(row, "subtitle");
    // The upload time falls back to the creation time, and parseDate falls back to the current
    // time when neither is there.
    const Json *time = domain::presentValue(row, "upload_time");
    if (!time)
        time = domain::presentValue(row, "created_at");
    photo.uploadTime = parseDate(time);
    photo.userId = textOrEmpty("user_id");
    return photo;
}

Json NotePhotoModel::toJson() const
{
    // The id and the upload time are not written. The path goes out as "photo_path" even if it was
    // read from "image_url".
    Json map = Json::object();
    map["note_id"] = strictId(noteId);
    map["photo_path"] = photoPath.toStdString();
    map["subtitle"] = domain::toJson(subtitle);
    map["user_id"] = userId.toStdString();
    return map;
}

NotePhotoModel NotePhotoModel::fromEntity(const domain::NotePhoto &photo)
{
    // Matched by position: id, note id, path and user id are all texts, so a changed field order
    // would mix them up without a compile error.
    return {photo.id, photo.noteId, photo.photoPath, photo.subtitle, photo.uploadTime, photo.userId};
}

domain::NotePhoto NotePhotoModel::toEntity() const
{
    return {id, noteId, photoPath, subtitle, uploadTime, userId};
}

// --- notes ---

QString NoteModel::idFromJson(const Json *value)
{
    // A missing id becomes the text "null". It does no harm on the way back where strictId is
    // used, since that text is no integer and is written as a JSON null.
    return value ? domain::jsonValueText(*value) : u"null"_qs;
}

// Links keep the difference between absent and present, so a note without a garden has no garden
// id rather than the text "null".
std::optional<QString> NoteModel::optionalIdFromJson(const Json *value)
{
    if (!value)
        return std::nullopt;
    return domain::jsonValueText(*value);
}

Json NoteModel::linkId(const std::optional<QString> &id)
{
    // No link, an empty text and a text that is no integer all end as null; "17" ends as 17.
    if (!id || id->isEmpty())
        return nullptr;
    return strictId(*id);
}

NoteModel NoteModel::fromJson(const Json &row, std::optional<NoteTaskModel> task, QList<NotePhotoModel> photos,
                              std::optional<QString> userDisplayName)
{
    domain::requireObject(row, "notes row");
    NoteModel model;
    model.id = idFromJson(domain::presentValue(row, "id"));
    const Json *user = domain::presentValue(row, "user_id");
    if (!user || !user->is_string())
        throw domain::MapReadError("user_id", "expected a text");
    model.userId = domain::toQString(*user);
    model.title = domain::readOptText(row, "title");
    model.note = domain::readOptText(row, "note");
    // Cloud times are moved to local time here. noteFromPayload has to undo this for queued notes.
    model.createdAt = requiredDate(row, "created_at").toLocalTime();
    if (const std::optional<QDateTime> modified = optionalDate(row, "last_modified"))
        model.lastModified = modified->toLocalTime();
    model.pinned = domain::readBool(row, "pinned");
    model.isPublic = domain::readBool(row, "is_public");
    // The name, the task and the photos come from the arguments, not from the row. They are taken
    // by value and moved into the model.
    model.userDisplayName = std::move(userDisplayName);
    model.notebookId = optionalIdFromJson(domain::presentValue(row, "notebook_id"));
    model.gardenId = optionalIdFromJson(domain::presentValue(row, "garden_id"));
    model.gardenPlantId = optionalIdFromJson(domain::presentValue(row, "gardenPlant_id"));
    model.plantId = optionalIdFromJson(domain::presentValue(row, "plant_id"));
    model.animalId = optionalIdFromJson(domain::presentValue(row, "animal_id"));
    model.gardenanimalId = optionalIdFromJson(domain::presentValue(row, "gardenanimal_id"));
    model.task = std::move(task);
    model.photos = std::move(photos);
    return model;
}

Json NoteModel::toJson() const
{
    // The id, the creation time, the display name, the task and the photos are not in this map.
    // notePayload adds those it needs.
    Json map = Json::object();
    map["user_id"] = userId.toStdString();
    map["title"] = domain::toJson(title);
    map["note"] = domain::toJson(note);
    map["pinned"] = pinned;
    map["is_public"] = isPublic;
    map["notebook_id"] = linkId(notebookId);
    map["garden_id"] = linkId(gardenId);
    map["gardenPlant_id"] = linkId(gardenPlantId);
    map["plant_id"] = linkId(plantId);
    map["animal_id"] = linkId(animalId);
    map["gardenanimal_id"] = linkId(gardenanimalId);
    map["last_modified"] = domain::toJson(domain::DbTime::isoOrNull(lastModified));
    return map;
}

// Fields are copied one by one, here and in toEntity. A new note field has to be added to both, or
// it is silently dropped; queued notes pass through this method as well.
NoteModel NoteModel::fromEntity(const domain::Note &note)
{
    NoteModel model;
    model.id = note.id;
    model.userId = note.userId;
    model.title = note.title;
    model.note = note.note;
    model.createdAt = note.createdAt;
    model.lastModified = note.lastModified;
    model.pinned = note.pinned;
    model.isPublic = note.isPublic;
    model.userDisplayName = note.userDisplayName;
    model.notebookId = note.notebookId;
    model.gardenId = note.gardenId;
    model.gardenPlantId = note.gardenPlantId;
    model.plantId = note.plantId;
    model.animalId = note.animalId;
    model.gardenanimalId = note.gardenanimalId;
    if (note.task)
        model.task = NoteTaskModel::fromEntity(*note.task);
    // Appending in turn keeps the photos in the order of the note.
    for (const domain::NotePhoto &photo : note.photos)
        model.photos.append(NotePhotoModel::fromEntity(photo));
    return model;
}

domain::Note NoteModel::toEntity() const
{
    domain::Note entity;
    entity.id = id;
    entity.userId = userId;
    entity.title = title;
    entity.note = note;
    entity.createdAt = createdAt;
    entity.lastModified = lastModified;
    entity.pinned = pinned;
    entity.isPublic = isPublic;
    entity.notebookId = notebookId;
    entity.gardenId = gardenId;
    entity.gardenPlantId = gardenPlantId;
    entity.plantId = plantId;
    entity.animalId = animalId;
    entity.gardenanimalId = gardenanimalId;
    entity.userDisplayName = userDisplayName;
    // A note without a task leaves the entity's task unset.
    if (task)
        entity.task = task->toEntity();
    for (const NotePhotoModel &photo : photos)
        entity.photos.append(photo.toEntity());
    return entity;
}

// --- queued form ---

Json notePayload(const domain::Note &note)
{
    // The cloud map comes first and the keys it lacks are added after it. Photos and the display
    // name are not queued.
    Json map = NoteModel::fromEntity(note).toJson();
    // Written as text, whatever its form, because noteFromPayload accepts nothing else and an id
    // of a note not yet stored would not survive strictId.
    map["id"] = note.id.toStdString();
    map["created_at"] = note.createdAt.toString(Qt::ISODateWithMs).toStdString();
    map["user_id"] = note.userId.toStdString();
    // Without a task the key is left out altogether, and the reader takes that as no task.
    if (note.task) {
        Json task = NoteTaskModel::fromEntity(*note.task).toJson();
        // The device id of a note not yet stored is no integer; keep it as text here.
        task["note_id"] = note.task->noteId.toStdString();
        // NoteTaskModel::toJson does not write this key, but NoteTaskModel::fromJson requires it;
        // without this line the payload could not be read back.
        task["created_at"] = note.task->createdAt.toString(Qt::ISODateWithMs).toStdString();
        map["task"] = std::move(task);
    }
    return map;
}

domain::Note noteFromPayload(const Json &payload)
{
    domain::requireObject(payload, "note payload");
    // Stricter than NoteModel::fromJson, which would let a missing id through as the text "null".
    const Json *id = domain::presentValue(payload, "id");
    if (!id || !id->is_string())
        throw domain::MapReadError("id", "expected a text");
    // Going through the model repeats the checks made on cloud rows, but shifts both times to
    // local time. They are read again from the payload below.
    domain::Note note = NoteModel::fromJson(payload).toEntity();
    note.id = domain::toQString(*id);
    // The queued times keep their own zone.
    note.createdAt = requiredDate(payload, "created_at");
    note.lastModified = optionalDate(payload, "last_modified");
    // The task is read here because NoteModel::fromJson does not look at this key. A malformed
    // task fails the whole payload.
    if (const Json *task = domain::presentValue(payload, "task"))
        note.task = NoteTaskModel::fromJson(*task).toEntity();
    return note;
}

} // namespace hortana::infrastructure
