// A photo attached to a note.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

struct NotePhoto final
{
    // A version-4 UUID made when the photo is added, or the cloud's id.
    QString id;
    QString noteId;
    // URL or storage path once uploaded; the local file path while it waits in the outbox.
    QString photoPath;
    std::optional<QString> subtitle;
    QDateTime uploadTime;
    QString userId;

    bool operator==(const NotePhoto &) const = default;
};

} // namespace hortana::domain
