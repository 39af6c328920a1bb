// Where note photos go in the cloud bucket "note-photo": by user, garden and
// garden plant, with sanitised names and a time stamp.
#pragma once

#include "domain/note/note_photo.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::services {

// Lower case, umlauts and ß spelled out, white-space runs as "_", then only a-z, 0-9, "_" and "-".
[[nodiscard]] QString sanitizeFileName(const QString &text);

// "<user>/garden<id>/gp<gp id>-<latin>/<latin>-<variant>_<stamp>.jpg" with a Latin name
// (even an empty one), else "<user>/garden<id>/<garden name>_<stamp>.jpg"; the stamp is
// `now` in UTC as yyyyMMddTHHmmss.
[[nodiscard]] QString generateNotePhotoPath(qint64 gardenId, std::optional<qint64> gardenPlantId,
                                            const std::optional<QString> &latinName,
                                            const std::optional<QString> &variant, const QString &gardenName,
                                            const QString &userId, const QDateTime &now = QDateTime::currentDateTimeUtc());
// The same path with a stamp of the caller's own.
[[nodiscard]] QString generateNotePhotoPath(qint64 gardenId, std::optional<qint64> gardenPlantId,
                                            const std::optional<QString> &latinName,
                                            const std::optional<QString> &variant, const QString &gardenName,
                                            const QString &userId, const QString &stamp);

struct NotePhotoHelper final
{
    // "<project>/storage/v1/object/public/note-photo/<stored path>".
    [[nodiscard]] static QString getPublicUrl(const QString &projectUrl, const domain::NotePhoto &photo);
};

} // namespace hortana::services
