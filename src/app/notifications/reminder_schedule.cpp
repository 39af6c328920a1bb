// When a task's notifications are due.
#include "app/notifications/reminder_schedule.h"

#include <algorithm>

namespace hortana::app {

using domain::RepeatInterval;

// Works out a task's notification times from the task and `now` alone, keeping no state. plan
// looks for the first interval count whose reminder still lies ahead, lists up to ten reminders
// from there through step, and adds the due date if it is yet to come.
QDateTime ReminderSchedule::step(const QDateTime &anchor, RepeatInterval interval, int count)
{
    switch (interval) {
    case RepeatInterval::none:
        return anchor;
    case RepeatInterval::daily:
        return anchor.addDays(count);
    case RepeatInterval::weekly:
        return anchor.addDays(7LL * count);
    case RepeatInterval::biweekly:
        return anchor.addDays(14LL * count);
    case RepeatInterval::monthly: {
        // QDate caps a day the target month lacks at its last day.
        QDateTime next = anchor;
        next.setDate(anchor.date().addMonths(count));
        return next;
    }
    case RepeatInterval::yearly: {
        QDateTime next = anchor;
        next.setDate(anchor.date().addYears(count));
        return next;
    }
    }
    return anchor;
}

QList<PlannedNotification> ReminderSchedule::plan(const domain::NoteTask &task, const QDateTime &now)
{
    QList<PlannedNotification> planned;
    if (task.isDone)
        return planned;
    if (task.reminderDate && task.reminderDate->isValid()) {
        const QDateTime anchor = *task.reminderDate;
        const RepeatInterval interval = task.repeatInterval;
        int first = 0;
        // A reminder exactly at `now` does not count as past: `first` stays 0 and it is planned.
        if (anchor < now) {
            // A reminder in the past moves on by whole intervals until it lies ahead.
            if (interval == RepeatInterval::none) {
                first = -1;
            } else {
                const qint64 days = anchor.daysTo(now);
                int estimate = 0;
                // The estimate spares stepping through every interval since the anchor. Months and
                // years divide by their longest length, 31 and 366 days, so as not to overshoot.
                switch (interval) {
                case RepeatInterval::daily: estimate = int(days); break;
                case RepeatInterval::weekly: estimate = int(days / 7); break;
                case RepeatInterval::biweekly: estimate = int(days / 14); break;
                case RepeatInterval::monthly: estimate = int(days / 31); break;
                case RepeatInterval::yearly: estimate = int(days / 366); break;
                case RepeatInterval::none: break;
                }
                // Daily from 10 January 09:00 with `now` at 20 January 12:00: the estimate is 10,
                // `first` starts at 9, and the loop passes the 19th and 20th to stop at 11, the
                // 21st at 09:00.
                first = std::max(0, estimate - 1);
                while (step(anchor, interval, first) <= now)
                    ++first;
            }
        }
        if (first >= 0) {
            const int count = interval == RepeatInterval::none ? 1 : maxReminders;
            // Slots number the planned reminders from 0, however many intervals `first` has
            // skipped.
            for (int i = 0; i < count; ++i)
                planned.append({PlannedNotification::Kind::reminder, i, step(anchor, interval, first + i)});
        }
    }
    if (task.dueDate && task.dueDate->isValid() && *task.dueDate > now)
        planned.append({PlannedNotification::Kind::due, dueSlot, *task.dueDate});
    return planned;
}

} // namespace hortana::app
