// The note as the QML pages and the routes carry it.
#include "application/note/note_variant.h"

#include "domain/core/logger.h"
#include "infrastructure/models/note/note_model.h"

#include <QJsonDocument>

namespace hortana::application {

// Turns a note into a variant map by dumping its queued payload to JSON text and reading that text
// back with Qt, then adding by hand the parts the payload lacks, the photos and the author's name.
// The way back takes these parts out first, parses the rest as a payload and sets them on the note
// it yields. Both directions spell the keys separately, so a key changed in one has to be changed
// in the other.
QVariantMap noteToVariant(const domain::Note &note)
{
    const QByteArray json = QByteArray::fromStdString(infrastructure::notePayload(note).dump());
    QVariantMap map = QJsonDocument::fromJson(json).toVariant().toMap();
    // The queued form leaves the photos out; pages show and keep them, paths or not.
    QVariantList photos;
    // An absent subtitle goes in as an invalid QVariant, which noteFromVariant reads back as
    // absent; that keeps it apart from an empty subtitle.
    for (const domain::NotePhoto &photo : note.photos)
        photos.append(QVariantMap{{u"id"_qs, photo.id},
                                  {u"note_id"_qs, photo.noteId},
                                  {u"photo_path"_qs, photo.photoPath},
                                  {u"subtitle"_qs, photo.subtitle ? QVariant(*photo.subtitle) : QVariant()},
                                  {u"upload_time"_qs, photo.uploadTime.toString(Qt::ISODateWithMs)},
                                  {u"user_id"_qs, photo.userId}});
    map.insert(u"photos"_qs, photos);
    // Not part of the queued form either: the author's name of another user's public note.
    if (note.userDisplayName)
        map.insert(u"user_display_name"_qs, *note.userDisplayName);
    return map;
}

std::optional<domain::Note> noteFromVariant(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    // A value that is no map converts to an empty one, so it ends here too, before any parsing.
    if (map.isEmpty())
        return std::nullopt;
    try {
        QVariantMap payload = map;
        // Taken out of the copy, so the payload parser sees the queued form alone and the caller's
        // map stays whole.
        const QVariantList photos = payload.take(u"photos"_qs).toList();
        const QVariant displayName = payload.take(u"user_display_name"_qs);
        const QByteArray json = QJsonDocument::fromVariant(payload).toJson(QJsonDocument::Compact);
        domain::Note note = infrastructure::noteFromPayload(nlohmann::ordered_json::parse(json.toStdString()));
        if (displayName.isValid() && !displayName.isNull())
            note.userDisplayName = displayName.toString();
        for (const QVariant &entry : photos) {
            const QVariantMap row = entry.toMap();
            domain::NotePhoto photo;
            photo.id = row.value(u"id"_qs).toString();
            photo.noteId = row.value(u"note_id"_qs).toString();
            photo.photoPath = row.value(u"photo_path"_qs).toString();
            if (const QVariant subtitle = row.value(u"subtitle"_qs); subtitle.isValid() && !subtitle.isNull())
                photo.subtitle = subtitle.toString();
            // Text that is no ISO date gives an invalid time instead of an exception, so the rest
            // of the note still comes through.
            photo.uploadTime = QDateTime::fromString(row.value(u"upload_time"_qs).toString(), Qt::ISODateWithMs);
            photo.userId = row.value(u"user_id"_qs).toString();
            note.photos.append(photo);
        }
        return note;
    } catch (const std::exception &error) {
        domain::logger.error(u"A note handed to a page cannot be read"_qs, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

} // namespace hortana::application
