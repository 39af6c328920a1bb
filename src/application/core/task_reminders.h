// How the state holders reach the reminders of note tasks: the app passes its
// notification service in, since this layer cannot link it.
#pragma once

#include "domain/note/note_task.h"

#include <QString>

#include <functional>

namespace hortana::application {

struct TaskReminders
{
    // Replaces the task's reminders by new ones under `title`; may throw.
    std::function<void(const domain::NoteTask &task, const QString &title)> schedule;
    // Cancels every reminder of the task; may throw.
    std::function<void(const QString &taskId)> cancel;
};

} // namespace hortana::application
