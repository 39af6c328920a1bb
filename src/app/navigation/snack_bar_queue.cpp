// The snack bar queue.
#include "app/navigation/snack_bar_queue.h"

namespace hortana::app {

SnackBarQueue::SnackBarQueue(std::shared_ptr<Scheduler> scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<QtScheduler>())
{
}

void SnackBarQueue::show(SnackBar bar)
{
    m_queue.push_back(std::move(bar));
    if (!m_current)
        showNext();
}

void SnackBarQueue::hideCurrent(bool clearQueue)
{
    if (clearQueue)
        m_queue.clear();
    if (m_timer)
        m_scheduler->cancel(m_timer);
    m_timer = 0;
    m_counting = false;
    m_current.reset();
    showNext();
    if (!m_current)
        emit currentChanged();
}

void SnackBarQueue::triggerAction()
{
    if (!m_current)
        return;
    const SnackBar bar = *m_current;
    hideCurrent();
    if (bar.actionKind == u"errorDetails")
        emit errorDetailsRequested(bar.actionData);
    else if (bar.action)
        bar.action();
}

void SnackBarQueue::showNext()
{
    if (m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_paintedByWindow)
        startCountdown();
    emit currentChanged();
}

void SnackBarQueue::setPaintedByWindow(bool painted)
{
    m_paintedByWindow = painted;
    // A bar waiting for a window that went away counts from now.
    if (!painted && m_current && !m_counting)
        startCountdown();
}

void SnackBarQueue::onScreen()
{
    if (m_current && !m_counting)
        startCountdown();
}

void SnackBarQueue::startCountdown()
{
    m_counting = true;
    m_timer = m_scheduler->schedule(m_current->durationMs > 0 ? m_current->durationMs : lingeringMs, [this] {
        m_timer = 0;
        hideCurrent();
    });
}

} // namespace hortana::app
