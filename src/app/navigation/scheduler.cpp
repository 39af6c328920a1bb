// Qt's one-shot timers as scheduler tickets.
#include "app/navigation/scheduler.h"

#include <QTimer>

namespace hortana::app {

int QtScheduler::schedule(int ms, std::function<void()> action)
{
    const int ticket = ++m_next;
    auto *timer = new QTimer();
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer, &QTimer::timeout, timer, [this, ticket, timer, action = std::move(action)] {
        m_timers.erase(ticket);
        timer->deleteLater();
        action();
    });
    m_timers[ticket] = timer;
    timer->start();
    return ticket;
}

void QtScheduler::cancel(int ticket)
{
    const auto it = m_timers.find(ticket);
    if (it == m_timers.end())
        return;
    if (it->second) {
        it->second->stop();
        it->second->deleteLater();
    }
    m_timers.erase(it);
}

QtScheduler::~QtScheduler()
{
    for (auto &[ticket, timer] : m_timers) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
}

} // namespace hortana::app
