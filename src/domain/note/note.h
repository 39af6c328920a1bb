// A user's note with its links, its optional task and its photos.
#pragma once

#include "domain/note/note_photo.h"
#include "domain/note/note_task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace hortana::domain {

// Link ids are texts even where the cloud stores integers; the data sources convert.
struct Note final
{
    // A version-4 UUID for a note made on this device, the cloud id's text otherwise.
    QString id;
    QString userId;
    std::optional<QString> title;
    // Markdown body.
    std::optional<QString> note;
    QDateTime createdAt;
    std::optional<QDateTime> lastModified;
    bool pinned = false;
    bool isPublic = false;
    std::optional<QString> notebookId;
    std::optional<QString> gardenId;
    std::optional<QString> gardenPlantId;
    std::optional<QString> plantId;
    std::optional<QString> animalId;
    std::optional<QString> gardenanimalId;
    std::optional<QString> userDisplayName;
    std::optional<NoteTask> task;
    QList<NotePhoto> photos;

    // A copy with the given photo list or pin; an omitted value keeps the current one.
    // It cannot unset a link or the task.
    [[nodiscard]] Note copyWith(std::optional<QList<NotePhoto>> newPhotos = std::nullopt,
                                std::optional<bool> newPinned = std::nullopt) const
    {
        Note copy = *this;
        if (newPhotos)
            copy.photos = std::move(*newPhotos);
        if (newPinned)
            copy.pinned = *newPinned;
        return copy;
    }

    bool operator==(const Note &) const = default;
};

} // namespace hortana::domain
