// The local notifications of note tasks: reminders and due dates, shown
// through a notification sink while the app runs.
#pragma once

#include "app/notifications/notification_sink.h"
#include "app/notifications/reminder_schedule.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace hortana::app {

class NotificationService final : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // The text of a key with the task's title as its one argument.
    using Texts = std::function<QString(const QString &key, const QString &title)>;

    NotificationService(std::shared_ptr<NotificationSink> sink, Texts texts = {}, Clock clock = {},
                        QObject *parent = nullptr);

    // (Re)schedules the notifications of `task`; a done task, or one with
    // neither reminder nor due date, only has its notifications cancelled.
    void scheduleTaskReminder(const domain::NoteTask &task, const QString &title);
    // Cancels every reminder and the due notification of the task.
    void cancelTaskReminders(const QString &taskId);

    // What waits to be shown, soonest first.
    struct Pending
    {
        QString taskId;
        int slot = 0;
        QDateTime when;
        QString title;
        QString body;
    };
    [[nodiscard]] const QList<Pending> &pending() const { return m_pending; }
    [[nodiscard]] static QString keyOf(const QString &taskId, int slot);

private:
    void showDue();
    void arm();

    std::shared_ptr<NotificationSink> m_sink;
    Texts m_texts;
    Clock m_clock;
    QList<Pending> m_pending;
    QHash<QString, QList<int>> m_shown;  // task id -> slots shown
    QTimer m_timer;
};

} // namespace hortana::app
