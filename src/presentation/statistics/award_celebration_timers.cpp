// Wall-clock timers of an award celebration.
#include "presentation/statistics/award_celebration_timers.h"

namespace hortana::presentation {

// Runs two single-shot timers from one start(): the shorter default makes the celebration
// dismissable, the other reports that its time is up. Whether it counts as running is read from
// the close timer alone, so runningChanged follows that timer's start, its end and a stop() that
// finds it active.
AwardCelebrationTimers::AwardCelebrationTimers(QObject *parent) : QObject(parent)
{
    for (QTimer *timer : {&m_dismiss, &m_close}) {
        timer->setSingleShot(true);
        // Coarse timers may fire up to 5 % early; these delays are promises to the user.
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_dismiss.setInterval(1500);
    m_close.setInterval(3500);
    connect(&m_dismiss, &QTimer::timeout, this, [this] { setDismissable(true); });
    connect(&m_close, &QTimer::timeout, this, [this] {
        // A single-shot QTimer is already inactive when it emits timeout, so listeners read
        // running as false here.
        emit runningChanged();
        emit timedOut();
    });
}

void AwardCelebrationTimers::setDismissDelay(int ms)
{
    m_dismiss.setInterval(ms);
    emit delaysChanged();
}

void AwardCelebrationTimers::setCloseDelay(int ms)
{
    m_close.setInterval(ms);
    emit delaysChanged();
}

void AwardCelebrationTimers::start()
{
    setDismissable(false);
    m_since.start();
    m_dismiss.start();
    m_close.start();
    emit runningChanged();
}

void AwardCelebrationTimers::stop()
{
    // Read before the timers stop, so that stopping an idle pair emits nothing.
    const bool was = m_close.isActive();
    m_dismiss.stop();
    m_close.stop();
    if (was)
        emit runningChanged();
}

double AwardCelebrationTimers::elapsed() const
{
    return m_since.isValid() ? double(m_since.elapsed()) : 0.0;
}

void AwardCelebrationTimers::setDismissable(bool value)
{
    if (m_dismissable == value)
        return;
    m_dismissable = value;
    emit dismissableChanged();
}

} // namespace hortana::presentation
