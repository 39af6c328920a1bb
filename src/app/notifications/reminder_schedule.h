// When a note task's local notifications are due: its reminders (the first
// at the reminder time, further ones a repeat interval apart) and its due date.
#pragma once

#include "domain/note/note_task.h"

#include <QDateTime>
#include <QList>

namespace hortana::app {

struct PlannedNotification
{
    enum class Kind { reminder, due };

    Kind kind = Kind::reminder;
    // 0..9 for reminders, `dueSlot` for the due date: unique within one task.
    int slot = 0;
    QDateTime when;

    bool operator==(const PlannedNotification &) const = default;
};

class ReminderSchedule final
{
public:
    static constexpr int maxReminders = 10;
    static constexpr int dueSlot = maxReminders;

    // `anchor` moved on by `count` intervals. Months and years count from the
    // anchor, so a reminder on the 31st stays on the last day of shorter
    // months and comes back to the 31st, and one on 29 February falls on
    // 28 February in other years.
    [[nodiscard]] static QDateTime step(const QDateTime &anchor, domain::RepeatInterval interval, int count = 1);

    // The notifications of `task` at `now`: none for a done task or one with
    // neither reminder nor due date.
    [[nodiscard]] static QList<PlannedNotification> plan(const domain::NoteTask &task, const QDateTime &now);
};

} // namespace hortana::app
