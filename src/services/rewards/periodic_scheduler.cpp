// Qt timers behind the scheduler interface.
#include "services/rewards/periodic_scheduler.h"

#include <QTimer>

namespace hortana::services {

QtPeriodicScheduler::QtPeriodicScheduler(QObject *parent)
    : QObject(parent)
{
}

QtPeriodicScheduler::~QtPeriodicScheduler() = default;

int QtPeriodicScheduler::startPeriodic(int intervalMs, std::function<void()> callback)
{
    // The scheduler is the parent, so timers that were not cancelled are deleted together with it.
    auto *timer = new QTimer(this);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, std::move(callback));
    timer->start();
    // Ids count up from 1 and are not handed out again, so a stale id cannot cancel a newer timer.
    const int id = m_nextId++;
    m_timers.insert(id, timer);
    return id;
}

void QtPeriodicScheduler::cancel(int id)
{
    // take() yields null for an unknown id, which makes a second cancel do nothing.
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        // Deletion is deferred because a callback may cancel the very timer that is calling it.
        timer->deleteLater();
    }
}

QDateTime QtPeriodicScheduler::now() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace hortana::services
