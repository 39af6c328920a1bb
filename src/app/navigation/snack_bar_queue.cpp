// The snack bar queue.
#include "app/navigation/snack_bar_queue.h"

#include <algorithm>

namespace hortana::app {

// Bars wait in `m_queue` while at most one is `m_current`; show numbers a bar and puts it up at
// once when nothing is shown. The countdown, hide and triggerAction all end the shown bar through
// takeCurrent, which stops its timer and promotes the next bar before any callback runs. Callbacks
// may therefore call the queue again and find it in order. With a painting window the countdown
// waits for onScreen, otherwise it starts as the bar becomes current.
SnackBarQueue::SnackBarQueue(std::shared_ptr<Scheduler> scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<QtScheduler>())
{
}

int SnackBarQueue::show(SnackBar bar)
{
    const int ticket = ++m_lastTicket;
    bar.ticket = ticket;
    m_queue.push_back(std::move(bar));
    if (!m_current)
        showNext();
    return ticket;
}

void SnackBarQueue::hide(int ticket)
{
    if (ticket <= 0)
        return;
    if (m_current && m_current->ticket == ticket) {
        hideCurrent();
        return;
    }
    const auto waiting = std::find_if(m_queue.begin(), m_queue.end(),
                                      [ticket](const SnackBar &bar) { return bar.ticket == ticket; });
    if (waiting == m_queue.end())
        return;
    // Moved out and erased before `closed` runs: the callback may call show or hide, which would
    // invalidate the iterator.
    const SnackBar dropped = std::move(*waiting);
    m_queue.erase(waiting);
    if (dropped.closed)
        dropped.closed();
}

std::optional<SnackBar> SnackBarQueue::takeCurrent(bool clearQueue, std::deque<SnackBar> *dropped)
{
    // The waiting bars leave before showNext runs, so none of them is promoted. `dropped` must not
    // be null when `clearQueue` is set.
    if (clearQueue)
        dropped->swap(m_queue);
    if (m_timer)
        m_scheduler->cancel(m_timer);
    m_timer = 0;
    m_counting = false;
    std::optional<SnackBar> taken = std::move(m_current);
    m_current.reset();
    showNext();
    // showNext signals only when it promotes a bar, so the change to no bar is signalled here.
    if (!m_current)
        emit currentChanged();
    return taken;
}

void SnackBarQueue::hideCurrent(bool clearQueue)
{
    std::deque<SnackBar> dropped;
    const std::optional<SnackBar> hidden = takeCurrent(clearQueue, &dropped);
    if (hidden && hidden->closed)
        hidden->closed();
    for (const SnackBar &bar : dropped)
        if (bar.closed)
            bar.closed();
}

void SnackBarQueue::triggerAction()
{
    if (!m_current)
        return;
    std::deque<SnackBar> none;
    const std::optional<SnackBar> bar = takeCurrent(false, &none);
    if (bar->actionKind == u"errorDetails")
        emit errorDetailsRequested(bar->actionData);
    else if (bar->action)
        bar->action();
    if (bar->closed)
        bar->closed();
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
        // The timer has already fired; zeroing its id keeps takeCurrent from cancelling it.
        m_timer = 0;
        hideCurrent();
    });
}

} // namespace hortana::app
