// Task notifications.
#include "app/notifications/notification_service.h"

#include "app/i18n/localization.h"

#include <algorithm>

namespace hortana::app {

namespace {
// Timers wait at most this long, then look again (QTimer takes an int of milliseconds).
constexpr qint64 maxWaitMs = 60LL * 60 * 1000;

// Turns each task's planned notifications into entries of `m_pending`, sorted by time, with one
// single-shot timer waiting for the first. When it fires, showDue hands the due entries to the
// sink and notes their slots in `m_shown`, which is how a later cancel knows what to withdraw.
// Whatever changes `m_pending` must end in arm, or the timer would wait for the wrong entry.
QString translated(const QString &key, const QString &title)
{
    const Localization *localization = Localization::instance();
    return localization ? localization->translations().text(key, {}, {title})
                        : Translations::format(key, {}, {title});
}
} // namespace

NotificationService::NotificationService(std::shared_ptr<NotificationSink> sink, Texts texts, Clock clock,
                                         QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_texts(texts ? std::move(texts) : Texts(translated))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NotificationService::showDue);
}

QString NotificationService::keyOf(const QString &taskId, int slot)
{
    return u"task:%1:%2"_qs.arg(taskId).arg(slot);
}

void NotificationService::scheduleTaskReminder(const domain::NoteTask &task, const QString &title)
{
    // Cancelling first makes a second call for the same task replace its entries instead of
    // doubling them.
    cancelTaskReminders(task.id);
    if (task.id.isEmpty())
        return;
    for (const PlannedNotification &planned : ReminderSchedule::plan(task, m_clock())) {
        const bool due = planned.kind == PlannedNotification::Kind::due;
        m_pending.append({task.id, planned.slot, planned.when,
                          m_texts(due ? u"notif_task_due_title"_qs : u"notif_task_reminder_title"_qs, title),
                          m_texts(due ? u"notif_task_due_body"_qs : u"notif_task_reminder_body"_qs, title)});
    }
    // showDue and arm look only at the first entry, so the list must stay sorted; entries of equal
    // time keep the order they were added in.
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const Pending &a, const Pending &b) { return a.when < b.when; });
    arm();
}

void NotificationService::cancelTaskReminders(const QString &taskId)
{
    m_pending.removeIf([&](const Pending &p) { return p.taskId == taskId; });
    for (int slot : m_shown.take(taskId))
        m_sink->withdraw(keyOf(taskId, slot));
    arm();
}

void NotificationService::showDue()
{
    const QDateTime now = m_clock();
    while (!m_pending.isEmpty() && m_pending.first().when <= now) {
        const Pending due = m_pending.takeFirst();
        m_sink->show(keyOf(due.taskId, due.slot), due.title, due.body);
        if (!m_shown[due.taskId].contains(due.slot))
            m_shown[due.taskId].append(due.slot);
    }
    arm();
}

void NotificationService::arm()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    // An overdue entry gives a wait of 0. One three hours ahead waits 3600000 ms; showDue then
    // finds nothing due and arms again, so a changed system clock is noticed within the hour.
    const qint64 wait = std::clamp(m_clock().msecsTo(m_pending.first().when), qint64(0), maxWaitMs);
    m_timer.start(int(wait));
}

} // namespace hortana::app
