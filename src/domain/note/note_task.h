// The one task a note may carry: a to-do with due date, reminder and repetition.
#pragma once

#include "domain/note/repeat_interval.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::domain {

struct NoteTask final
{
    // The empty text for a task not yet stored.
    QString id;
    // The empty text while the owning note is not yet stored.
    QString noteId;
    bool isDone = false;
    std::optional<QDateTime> dueDate;
    std::optional<QDateTime> reminderDate;
    RepeatInterval repeatInterval = RepeatInterval::none;
    QDateTime createdAt;

    // The same task ticked or unticked.
    [[nodiscard]] NoteTask copyWith(bool done) const
    {
        NoteTask copy = *this;
        copy.isDone = done;
        return copy;
    }

    bool operator==(const NoteTask &) const = default;
};

} // namespace hortana::domain
